// Drawing files: databases to bytes and files and back, and the AcDbDatabase file members.
#include "host/db/DwgFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <algorithm>
#include <map>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/db/AcDbEntity.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbProxy.h"
#include "host/db/DrawingFormatHeader.h"
#include "host/db/DrawingFormatReader.h"
#include "host/db/DrawingFormatWriter.h"
#include "host/db/DrawingItemFilers.h"
#include "host/db/MemoryFiler.h"
#include "host/db/ObjectAccess.h"
#include "host/db/ObjectStub.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/AcRxClass.h"
#include "host/win/Files.h"
#include "host/win/TextConv.h"

namespace zhost {

namespace {

thread_local std::wstring g_lastError;

Acad::ErrorStatus Fail(std::wstring& error, Acad::ErrorStatus es, const std::wstring& text) {
  error = text;
  return es;
}

std::wstring HandleText(uint64_t handle) { return AcDbHandle(handle).text(); }

// ---- writing ------------------------------------------------------------------------------

// What the class list holds for an object: its own class, or for a proxy the class it keeps.
DrawingClassEntry ClassEntryOf(const AcDbObject* obj) {
  DrawingClassEntry e;
  const ProxyData* proxy = nullptr;
  if (const AcDbProxyEntity* pe = AcDbProxyEntity::cast(obj)) proxy = &pe->proxyData();
  if (const AcDbProxyObject* po = AcDbProxyObject::cast(obj)) proxy = &po->proxyData();
  // A proxy made directly (not read from a file) stands for no other class: it is filed as itself.
  if (proxy && !proxy->className.empty()) {
    e.name = proxy->className;
    e.dxfName = proxy->dxfName;
    e.appName = proxy->appName;
    e.proxyFlags = proxy->proxyFlags;
    e.dwgVersion = proxy->dwgVersion;
    e.maintVersion = proxy->maintVersion;
    e.isEntity = AcDbProxyEntity::cast(obj) != nullptr;
    return e;
  }
  const AcRxClass* cls = obj->isA();
  e.name = cls->name();
  e.dxfName = cls->dxfName();
  e.appName = cls->appName();
  e.proxyFlags = cls->proxyFlags();
  int dwg = 0, maint = 0;
  cls->getClassVersion(dwg, maint);
  e.dwgVersion = dwg;
  e.maintVersion = maint;
  e.isEntity = ClassIsEntity(cls);
  return e;
}

// Files one object out. An object open for write is filed as it is now; one that cannot be
// read (open for notify while notifying) makes the save fail rather than lose it.
Acad::ErrorStatus FileOut(AcDbObject* obj, AcDbObjectId id, AcDbDwgFiler& filer, std::wstring& error) {
  const bool opened = ObjectAccess::open(obj, AcDb::kForRead, true) == Acad::eOk;
  if (!obj->isReadEnabled())
    return Fail(error, Acad::eWasOpenForNotify, L"object " + id.handle().text() + L" cannot be read for saving");
  Acad::ErrorStatus es = Acad::eOk;
  try {
    es = obj->dwgOutFields(&filer);
  } catch (CException* e) {
    e->Delete();
    es = Acad::eFilerError;
  } catch (...) {
    es = Acad::eFilerError;
  }
  if (opened) obj->close();
  if (es == Acad::eOk) es = filer.filerStatus();
  if (es != Acad::eOk) return Fail(error, es, L"object " + id.handle().text() + L" could not be filed out");
  return Acad::eOk;
}

// The class list of a save: each class once, in the order the objects first use it.
class ClassList {
 public:
  // The index of the object's class entry.
  uint32_t indexOf(const AcDbObject* obj) {
    const bool proxy = obj->isAProxy();
    // Objects of one C++ type have one registered class: the type finds its entry without
    // asking the object for its class (a walk up the class tree) again. The entities of a
    // drawing mostly come in runs of one type, so the last one is tried first.
    const std::type_info* type = proxy ? nullptr : &typeid(*obj);
    if (type) {
      if (type == lastType_) return lastIndex_;
      auto known = byType_.find(type);
      if (known != byType_.end()) return remember(type, known->second);
    }
    DrawingClassEntry e = ClassEntryOf(obj);
    auto found = byName_.find(e.name);
    if (found == byName_.end()) {
      found = byName_.emplace(e.name, static_cast<uint32_t>(entries_.size())).first;
      entries_.push_back(std::move(e));
    }
    if (!type) return found->second;
    byType_.emplace(type, found->second);
    return remember(type, found->second);
  }
  const std::vector<DrawingClassEntry>& entries() const { return entries_; }

 private:
  uint32_t remember(const std::type_info* type, uint32_t index) {
    lastType_ = type;
    return lastIndex_ = index;
  }

  std::vector<DrawingClassEntry> entries_;
  std::map<std::wstring, uint32_t> byName_;
  std::unordered_map<const std::type_info*, uint32_t> byType_;
  const std::type_info* lastType_ = nullptr;
  uint32_t lastIndex_ = 0;
};

// ---- reading ------------------------------------------------------------------------------

// The first pass, over the records' frames only: every record's frame decodes, handles are
// unique, classes and owners exist and the ownership has no cycle, so a file whose structure is
// damaged makes no object at all. The items are checked as the objects read them (a damaged
// item fails the read there). Nothing is allocated beyond what the file's size allows.
Acad::ErrorStatus CheckRecords(DrawingFormatReader& reader, size_t classCount, const std::vector<uint64_t>& roots,
                               std::wstring& error) {
  struct Link {
    uint64_t handle, owner;
    bool operator<(const Link& o) const { return handle < o.handle; }
  };
  std::vector<Link> links;
  links.reserve(reader.objectCount());
  // A file this program wrote lists its objects in handle order, so a handle above every one
  // before it is new; only for a file in another order are the handles kept in a set.
  std::unordered_set<uint64_t> seen;
  bool ordered = true;
  DrawingRecordView record;
  while (!reader.atEndOfObjects()) {
    if (!reader.nextRecord(record, false, error)) return Acad::eFilerError;
    if (record.classIndex >= classCount)
      return Fail(error, Acad::eFilerError,
                  L"object " + HandleText(record.handle) + L" names a class beyond the class list");
    if (ordered && !links.empty() && record.handle <= links.back().handle) {
      ordered = false;
      seen.reserve(reader.objectCount());
      for (const Link& l : links) seen.insert(l.handle);
    }
    if (!ordered && !seen.insert(record.handle).second)
      return Fail(error, Acad::eFilerError, L"the handle " + HandleText(record.handle) + L" is used by two objects");
    links.push_back({record.handle, record.owner});
  }
  if (!ordered) std::sort(links.begin(), links.end());
  // The index of a handle's record, links.size() for none; owners repeat, so the last one found
  // is tried first.
  size_t lastIndex = links.size();
  auto indexOf = [&links, &lastIndex](uint64_t h) {
    if (lastIndex < links.size() && links[lastIndex].handle == h) return lastIndex;
    auto it = std::lower_bound(links.begin(), links.end(), Link{h, 0});
    if (it == links.end() || it->handle != h) return links.size();
    return lastIndex = static_cast<size_t>(it - links.begin());
  };
  for (uint64_t root : roots) {
    if (indexOf(root) == links.size())
      return Fail(error, Acad::eFilerError, L"the root object " + HandleText(root) + L" named in the header is missing");
  }
  // Walk each owner chain once; objects on the chain being walked form a cycle when met again.
  std::vector<uint8_t> state(links.size(), 0);  // 1 on the current chain, 2 known to end
  std::vector<size_t> chain;
  for (size_t start = 0; start < links.size(); ++start) {
    size_t at = start;
    chain.clear();
    for (;;) {
      uint8_t& s = state[at];
      if (s == 2) break;
      if (s == 1)
        return Fail(error, Acad::eFilerError, L"the ownership of object " + HandleText(links[at].handle) + L" is a cycle");
      s = 1;
      chain.push_back(at);
      const uint64_t owner = links[at].owner;
      if (owner == 0) break;
      const size_t next = indexOf(owner);
      if (next == links.size())
        return Fail(error, Acad::eFilerError,
                    L"object " + HandleText(links[at].handle) + L" is owned by the missing object " + HandleText(owner));
      at = next;
    }
    for (size_t c : chain) state[c] = 2;
  }
  reader.rewindObjects();
  return Acad::eOk;
}

// The items of a record in a memory filer of the database (what a proxy keeps): ids resolved to
// the database's slots (made for handles not read yet). False with the reason for a damaged item.
bool FillFiler(AcDbDatabase* db, const unsigned char* data, const DrawingRecordView& record, MemoryFiler& filer,
               std::wstring& error) {
  filer.clear();
  if (!ReadDrawingItems(data, record, filer.items(), error)) return false;
  for (FilerItem& item : filer.items()) {
    if (item.isId() && !item.handle.isNull()) db->getAcDbObjectId(item.id, true, item.handle);
  }
  return true;
}

template <class Filer>
Acad::ErrorStatus FileIn(AcDbObject* obj, Filer& filer) {
  Acad::ErrorStatus es = Acad::eOk;
  try {
    es = obj->dwgInFields(&filer);
  } catch (CException* e) {
    e->Delete();
    es = Acad::eDwgObjectImproperlyRead;
  } catch (...) {
    es = Acad::eDwgObjectImproperlyRead;
  }
  if (es == Acad::eOk) es = filer.filerStatus();
  // Items left over are a class that read less than it wrote: its data would be lost.
  if (es == Acad::eOk && !filer.atEnd()) es = Acad::eDwgObjectImproperlyRead;
  return es;
}

// What a proxy of the class keeps: names, flags and version as the file gave them.
ProxyData ProxyClassOf(const DrawingClassEntry& c) {
  ProxyData data;
  data.className = c.name;
  data.dxfName = c.dxfName;
  data.appName = c.appName;
  data.proxyFlags = c.proxyFlags;
  data.dwgVersion = c.dwgVersion;
  data.maintVersion = c.maintVersion;
  return data;
}

// A class of the file's class list as the reader uses it: the registered class that makes its
// objects (null: they become proxies), looked up once per read.
struct ReadClass {
  const DrawingClassEntry* entry = nullptr;
  bool resolved = false;
  AcRxClass* known = nullptr;
  bool checked = false, makesObjects = false;
};

// One object into the database: its class's own reading first, a proxy when that fails. An
// item the class cannot read (a damaged one among them) sends the record to the proxy, whose
// full decoding of the items names the damage.
Acad::ErrorStatus ReadObject(AcDbDatabase* db, ReadClass& cls, const unsigned char* data,
                             const DrawingRecordView& record, DrawingItemReader& reader, MemoryFiler& filer,
                             std::wstring& error) {
  if (!cls.resolved) {
    cls.known = RegisteredConstructibleClass(cls.entry->name);
    cls.resolved = true;
  }
  AcDbObject* obj = nullptr;
  Acad::ErrorStatus es = Acad::eNotApplicable;
  if (cls.known) {
    AcRxObject* made = cls.known->create();
    // The class is one of database objects; the first object it makes shows that its
    // constructor agrees (checked once: the check costs more than the rest of a small object).
    if (made && !cls.checked) {
      cls.makesObjects = dynamic_cast<AcDbObject*>(made) != nullptr;
      cls.checked = true;
    }
    obj = made && cls.makesObjects ? static_cast<AcDbObject*>(made) : nullptr;
    if (!obj) delete made;
  }
  if (obj) {
    obj->setIntendedDatabase(db);
    reader.reset(data, record.itemsBegin, record.itemsEnd, record.itemCount);
    es = FileIn(obj, reader);
    if (es != Acad::eOk) {
      delete obj;
      obj = nullptr;
    }
  }
  if (!obj) {
    if (!FillFiler(db, data, record, filer, error)) return Acad::eFilerError;
    obj = NewProxy(ProxyClassOf(*cls.entry), cls.entry->isEntity);
    obj->setIntendedDatabase(db);
    es = FileIn(obj, filer);
  }
  if (es != Acad::eOk) {
    delete obj;
    return Fail(error, Acad::eDwgObjectImproperlyRead,
                L"object " + HandleText(record.handle) + L" (" + cls.entry->name +
                    L") is damaged: even its common part cannot be read");
  }
  if (obj->ownerId().handle().value() != record.owner) {
    delete obj;
    return Fail(error, Acad::eDwgObjectImproperlyRead,
                L"object " + HandleText(record.handle) + L" files an owner other than its record names");
  }
  AcDbObjectId id;
  es = db->addObjectWithHandle(obj, AcDbHandle(record.handle), id);
  if (es != Acad::eOk) {
    delete obj;
    return Fail(error, es, L"object " + HandleText(record.handle) + L" cannot take its handle in the drawing");
  }
  if (record.erased) obj->erase(true);
  obj->close();
  return Acad::eOk;
}

// Whether another holder keeps a lock (flock) on the file that stands against reading it (an
// exclusive lock: it is being written) or against replacing it (any lock). A file that cannot
// be opened is left to the read or write itself to report.
bool LockedByAnother(const std::string& fsPath, bool forWriting) {
  const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool locked = zhost::LockedByAnother(fd, forWriting);
  ::close(fd);
  return locked;
}

bool ReadFileBytes(const std::wstring& path, FileBytes& bytes, Acad::ErrorStatus& es, std::wstring& error) {
  const std::string fsPath = ToFsPath(path);
  struct stat st;
  if (::stat(fsPath.c_str(), &st) != 0) {
    es = Fail(error, Acad::eFileNotFound, L"the drawing file " + path + L" does not exist");
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    es = Fail(error, Acad::eFileAccessErr, path + L" is a folder, not a drawing file");
    return false;
  }
  // Checked before reading, so a huge file is not pulled into memory first.
  if (static_cast<uint64_t>(st.st_size) > drawing_format::kMaxFileSize) {
    es = Fail(error, Acad::eFileAccessErr, L"the drawing file " + path + L" is too large");
    return false;
  }
  if (S_ISREG(st.st_mode) && LockedByAnother(fsPath, false)) {
    es = Fail(error, Acad::eFileSharingViolation, L"the drawing file " + path + L" is locked by another program");
    return false;
  }
  DWORD code = 0;
  if (!ReadWholeFile(fsPath, bytes, &code)) {
    es = Fail(error, Acad::eFileAccessErr, L"the drawing file " + path + L" cannot be read: " + DescribeError(code));
    return false;
  }
  return true;
}

// The resolved path of a file (as given when it cannot be resolved) and its identity on disk,
// "" when it does not exist.
std::string ResolvedPath(const std::wstring& path) {
  const std::string fsPath = ToFsPath(path);
  char resolved[PATH_MAX];
  return ::realpath(fsPath.c_str(), resolved) ? std::string(resolved) : fsPath;
}

std::string FileIdentity(const std::string& fsPath) {
  struct stat st;
  if (::stat(fsPath.c_str(), &st) != 0) return "";
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

}  // namespace

const std::wstring& LastDrawingFileError() { return g_lastError; }

Acad::ErrorStatus EncodeDrawing(AcDbDatabase* db, std::string& bytes, std::wstring& error) {
  if (!db) return Fail(error, Acad::eNullPtr, L"no database to save");
  AcDbObjectIdArray ids;
  db->getAllObjectIds(ids);
  // The class list comes before the objects, so it is gathered first.
  ClassList classes;
  std::vector<uint32_t> objectClass(ids.length());
  for (int k = 0; k < ids.length(); ++k) {
    const AcDbObject* obj = PeekObject(ids[k]);
    if (!obj) return Fail(error, Acad::eNullObjectPointer, L"object " + ids[k].handle().text() + L" is missing");
    objectClass[k] = classes.indexOf(obj);
  }
  DrawingFormatWriter writer;
  // A simple entity takes about 200 bytes; pages reserved beyond the end are never touched.
  writer.reserve(4096 + 256 * static_cast<size_t>(ids.length()));
  writer.writeHeader(CollectHeaderVariables(db));
  writer.writeClasses(classes.entries());
  // Objects file their items straight into the file's bytes; a proxy hands its kept items to
  // the memory filer, which writes them back as they are.
  DrawingItemWriter items(db);
  MemoryFiler filer(AcDb::kFileFiler, db);
  for (int k = 0; k < ids.length(); ++k) {
    AcDbObject* obj = PeekObject(ids[k]);
    const uint64_t handle = ids[k].handle().value();
    bool written = false;
    if (obj->isAProxy()) {
      filer.clear();
      Acad::ErrorStatus es = FileOut(obj, ids[k], filer, error);
      if (es != Acad::eOk) return es;
      written = writer.writeObject(objectClass[k], handle, obj->ownerId().handle().value(), obj->isErased(),
                                   filer.items(), error);
    } else {
      size_t itemsAt = 0;
      std::string& out = writer.recordBytes(itemsAt);
      items.start(out, itemsAt);
      Acad::ErrorStatus es = FileOut(obj, ids[k], items, error);
      if (es != Acad::eOk) return es;
      written = writer.endRecord(objectClass[k], handle, obj->ownerId().handle().value(), obj->isErased(),
                                 items.itemCount(), items.end(), error);
    }
    if (!written) {
      error = L"object " + ids[k].handle().text() + L": " + error;
      return Acad::eFilerError;
    }
  }
  bytes = writer.finish();
  return Acad::eOk;
}

Acad::ErrorStatus DecodeDrawing(const unsigned char* data, size_t size, AcDbDatabase* db, std::wstring& error) {
  if (!db) return Fail(error, Acad::eNullPtr, L"no database to read into");
  if (db->numObjects() != 0) return Fail(error, Acad::eInvalidInput, L"the database to read into is not empty");
  DrawingFormatReader reader;
  if (!reader.open(data, size, error)) {
    if (error.find(L"version") != std::wstring::npos) return Acad::eInvalidDwgVersion;
    return Acad::eBadDwgHeader;
  }
  std::vector<DrawingHeaderVariable> header;
  std::vector<DrawingClassEntry> classes;
  std::vector<uint64_t> roots;
  if (!reader.readHeader(header, error) || !reader.readClasses(classes, error)) return Acad::eBadDwgHeader;
  if (!RootHandles(header, roots, error)) return Acad::eBadDwgHeader;
  Acad::ErrorStatus es = CheckRecords(reader, classes.size(), roots, error);
  if (es != Acad::eOk) return es;

  const bool undoWasOn = db->undoRecording();
  db->disableUndoRecording(true);
  // Once for all classes of the file (each is looked up when its first object comes).
  EnsureHostClasses();
  std::vector<ReadClass> readClasses(classes.size());
  for (size_t k = 0; k < classes.size(); ++k) readClasses[k].entry = &classes[k];
  DrawingItemReader items(db);
  MemoryFiler filer(AcDb::kFileFiler, db);
  DrawingRecordView record;
  while (es == Acad::eOk && !reader.atEndOfObjects()) {
    // The first pass checked every record's frame; the items are checked as they are read.
    reader.nextCheckedRecord(record);
    es = ReadObject(db, readClasses[record.classIndex], data, record, items, filer, error);
  }
  if (es == Acad::eOk && !ApplyHeaderVariables(db, header, error)) es = Acad::eBadDwgHeader;
  db->disableUndoRecording(!undoWasOn);
  if (es != Acad::eOk) return es;
  db->setDbmod(0);
  return Acad::eOk;
}

AcDbDatabase* ReadDrawingFile(const std::wstring& path, std::wstring& error) {
  AcDbDatabase* db = new AcDbDatabase(false, true);
  if (db->readDwgFile(path.c_str()) != Acad::eOk) {
    error = LastDrawingFileError();
    delete db;
    return nullptr;
  }
  return db;
}

Acad::ErrorStatus WriteDrawingFile(AcDbDatabase* db, const std::wstring& path, std::wstring& error) {
  if (!db) return Fail(error, Acad::eNullPtr, L"no database to save");
  if (path.empty()) return Fail(error, Acad::eInvalidInput, L"no file name to save the drawing to");
  const std::string fsPath = ToFsPath(path);
  std::wstring why;
  // Checked before the drawing is encoded, and again by the write itself.
  if (!IsWritableTarget(fsPath, nullptr, &why)) return Fail(error, Acad::eFileAccessErr, why);
  std::string bytes;
  Acad::ErrorStatus es = EncodeDrawing(db, bytes, error);
  if (es != Acad::eOk) return es;
  if (LockedByAnother(fsPath, true))
    return Fail(error, Acad::eFileSharingViolation,
                L"the drawing file " + path + L" is locked by another program; nothing was written");
  if (!WriteFileAtomically(fsPath, bytes, nullptr, &why)) return Fail(error, Acad::eFileAccessErr, why);
  return Acad::eOk;
}

}  // namespace zhost

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, OpenMode, bool, const wchar_t*) {
  std::wstring& error = zhost::g_lastError;
  error.clear();
  if (!fileName || !*fileName) return zhost::Fail(error, Acad::eInvalidInput, L"no drawing file name");
  Acad::ErrorStatus es = Acad::eOk;
  zhost::FileBytes bytes;
  if (!zhost::ReadFileBytes(fileName, bytes, es, error)) return es;
  es = zhost::DecodeDrawing(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), this, error);
  if (es != Acad::eOk) {
    error = std::wstring(fileName) + L": " + error;
    return es;
  }
  setFileName(fileName);
  fileStampPath_ = zhost::ResolvedPath(fileName);
  fileStamp_ = zhost::FileIdentity(fileStampPath_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName, bool, AcDb::AcDbDwgVersion, const void*) {
  std::wstring& error = zhost::g_lastError;
  error.clear();
  if (!fileName || !*fileName) return zhost::Fail(error, Acad::eInvalidInput, L"no file name to save the drawing to");
  const AcDbDatabase* holder = acdbHostApplicationServices()->databaseOfFile(fileName);
  if (holder && holder != this)
    return zhost::Fail(error, Acad::eFileSharingViolation,
                       L"the drawing file " + std::wstring(fileName) +
                           L" is open as a document; it is changed in that document and saved from there");
  if (fileChangedOnDisk(fileName))
    return zhost::Fail(error, Acad::eFileSharingViolation,
                       L"the drawing file " + std::wstring(fileName) +
                           L" was changed on disk since this drawing was read or saved; saving would lose those changes");
  Acad::ErrorStatus es = zhost::WriteDrawingFile(this, fileName, error);
  if (es != Acad::eOk) return es;
  setFileName(fileName);
  setDbmod(0);
  fileStampPath_ = zhost::ResolvedPath(fileName);
  fileStamp_ = zhost::FileIdentity(fileStampPath_);
  return Acad::eOk;
}

bool AcDbDatabase::fileChangedOnDisk(const std::wstring& path) const {
  if (fileStamp_.empty() || zhost::ResolvedPath(path) != fileStampPath_) return false;
  const std::string now = zhost::FileIdentity(fileStampPath_);
  return !now.empty() && now != fileStamp_;
}

Acad::ErrorStatus AcDbDatabase::save() {
  if (fileName().empty()) {
    zhost::g_lastError = L"the drawing has no file name yet";
    return Acad::eNotApplicable;
  }
  const std::wstring name = fileName();
  return saveAs(name.c_str());
}

Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& pOutput) const {
  pOutput = fileName().c_str();
  return Acad::eOk;
}
