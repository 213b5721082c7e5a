// External references: XATTACH, XREF (?, Bind, Detach, Reload) and BIND. A reference is a
// block record with the drawing file's path; resolving it reads the file into a side database
// and clones its model space into the record, the file's layers, styles and blocks named
// "<reference>|<name>", so it draws, lists and exports as a block. A file that is missing or
// cannot be read leaves everything as it was, with a message.
#include "host/ed/XrefCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/DeepClone.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/db/SymbolLookup.h"
#include "host/ed/BlockCommands.h"
#include "host/ed/ClonePlacement.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/DrawCommands.h"
#include "host/ed/UserInput.h"
#include "host/rx/AcadErrorStatusText.h"
#include "host/win/TextCase.h"
#include "host/win/WideFormat.h"

namespace zhost {

namespace {

// The file's name without folder and extension: the reference's block name.
std::wstring BaseName(const std::wstring& path) {
  size_t slash = path.find_last_of(L"/\\");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
}

struct Xref {
  AcDbObjectId id;
  std::wstring name, path;
};

std::vector<Xref> Xrefs(AcDbDatabase* db) {
  std::vector<Xref> found;
  AcDbBlockTable* table = nullptr;
  if (acdbOpenObject(table, db->blockTableId(), AcDb::kForRead) != Acad::eOk) return found;
  std::vector<AcDbObjectId> ids = table->recordIds();
  table->close();
  for (const AcDbObjectId& id : ids) {
    if (id.isErased()) continue;
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    if (rec->isFromExternalReference()) {
      const ACHAR* path = L"";
      rec->pathName(path);
      found.push_back({id, rec->nameString(), path});
    }
    rec->close();
  }
  return found;
}

// Reads the reference's file and puts its model space into the record in place of what it held.
// False (with the message printed) when the file cannot be read: the record keeps its entities.
bool Resolve(AcDbObjectId record, const std::wstring& path, const wchar_t* action) {
  std::wstring error;
  std::unique_ptr<AcDbDatabase> xdb(ReadDrawingFile(path, error));
  if (!xdb) {
    PrintLine(std::wstring(L"Cannot ") + action + L" \"" + path + L"\": " + error + L" Nothing was changed.");
    return false;
  }
  std::vector<AcDbObjectId> old = LiveEntities(record);
  AcDbObjectIdArray sources;
  for (const AcDbObjectId& id : LiveEntities(xdb->modelSpaceId())) sources.append(id);
  AcDbIdMapping map;
  Acad::ErrorStatus es = WblockCloneObjects(xdb.get(), sources, record, map, AcDb::kDrcXrefMangleName);
  if (es != Acad::eOk) {
    PrintLine(std::wstring(L"Cannot ") + action + L" \"" + path + L"\": its objects could not be copied (" +
              acadErrorStatusText(es) + L"). Nothing was changed.");
    return false;
  }
  EraseObjects(old);
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, record, AcDb::kForWrite) == Acad::eOk) {
    rec->setOrigin(Insbase(xdb.get()));
    rec->setXrefDatabase(xdb.release(), AcDb::kXrfResolved);
    rec->close();
  }
  return true;
}

void XattachCommand() {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  std::wstring path;
  if (!AskText(L"Enter the drawing file to attach: ", path) || path.empty()) return;
  std::wstring name = BaseName(path);
  AcDbObjectId block = FindRecord(db->blockTableId(), name);
  if (!block.isNull()) {
    bool sameFile = false;
    for (const Xref& x : Xrefs(db)) sameFile = sameFile || (x.id == block && x.path == path);
    if (!sameFile) {
      PrintLine(L"A block named \"" + name + L"\" already exists; nothing was attached.");
      return;
    }
  } else {
    if (!AcDbSymbolTableRecord::IsValidName(name)) {
      PrintLine(L"\"" + name + L"\" cannot name a block; nothing was attached.");
      return;
    }
    // The file is read first, so that a missing or damaged one adds nothing.
    std::wstring error;
    std::unique_ptr<AcDbDatabase> probe(ReadDrawingFile(path, error));
    if (!probe) {
      PrintLine(L"Cannot attach \"" + path + L"\": " + error + L" Nothing was attached.");
      return;
    }
    probe.reset();
    AcDbBlockTable* table = nullptr;
    if (acdbOpenObject(table, db->blockTableId(), AcDb::kForWrite) != Acad::eOk) return;
    AcDbBlockTableRecord* record = new AcDbBlockTableRecord;
    record->setName(name.c_str());
    record->setPathName(path.c_str());
    Acad::ErrorStatus es = table->add(block, record);
    table->close();
    if (es != Acad::eOk) {
      delete record;
      PrintLine(std::wstring(L"Cannot attach \"") + path + L"\" (" + acadErrorStatusText(es) + L").");
      return;
    }
    record->close();
    if (!Resolve(block, path, L"attach")) return;
  }
  if (InsertBlockReference(db, block, false)) PrintLine(L"Attached \"" + name + L"\" from \"" + path + L"\".");
}

// Every reference in the drawing's model and paper space to block.
std::vector<AcDbObjectId> ReferencesTo(AcDbDatabase* db, AcDbObjectId block) {
  std::vector<AcDbObjectId> refs;
  for (AcDbObjectId space : {db->modelSpaceId(), db->paperSpaceId()}) {
    for (const AcDbObjectId& id : LiveEntities(space)) {
      AcDbBlockReference* ref = nullptr;
      if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      if (ref->blockTableRecord() == block) refs.push_back(id);
      ref->close();
    }
  }
  return refs;
}

void Detach(AcDbDatabase* db, const Xref& x) {
  EraseObjects(ReferencesTo(db, x.id));
  EraseObjects(LiveEntities(x.id));
  EraseObjects({x.id});
  PrintLine(L"Xref \"" + x.name + L"\" has been detached.");
}

// The names "<xref>|<name>" of the drawing's tables become "<xref>$0$<name>".
void RenameDependents(AcDbDatabase* db, const std::wstring& xref) {
  std::wstring bar = xref + L"|";
  for (AcDbObjectId tableId : {db->layerTableId(), db->linetypeTableId(), db->textStyleTableId(),
                               db->dimStyleTableId(), db->blockTableId()}) {
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) continue;
    std::vector<AcDbObjectId> ids = table->recordIds();
    table->close();
    for (const AcDbObjectId& id : ids) {
      AcDbSymbolTableRecord* rec = nullptr;
      if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) continue;
      const std::wstring& name = rec->nameString();
      if (name.size() > bar.size() && EqualsNoCase(name.substr(0, bar.size()), bar))
        rec->setNameDirect(xref + L"$0$" + name.substr(bar.size()));
      rec->close();
    }
  }
}

void Bind(AcDbDatabase* db, const Xref& x) {
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, x.id, AcDb::kForWrite) != Acad::eOk) return;
  rec->setPathName(L"");
  rec->close();
  RenameDependents(db, x.name);
  PrintLine(L"Xref \"" + x.name + L"\" is bound: it is an ordinary block now.");
}

void Reload(const Xref& x) {
  if (Resolve(x.id, x.path, L"reload")) PrintLine(L"Xref \"" + x.name + L"\" has been reloaded.");
}

void ListXrefs(AcDbDatabase* db) {
  std::vector<Xref> xrefs = Xrefs(db);
  if (xrefs.empty()) {
    PrintLine(L"No external references.");
    return;
  }
  for (const Xref& x : xrefs) {
    std::vector<AcDbObjectId> refs = ReferencesTo(db, x.id);
    PrintLine(FormatWide(L"%ls  \"%ls\"  %d object(s), %d reference(s)", x.name.c_str(), x.path.c_str(),
                         static_cast<int>(LiveEntities(x.id).size()), static_cast<int>(refs.size())));
  }
}

// Asks for the references to act on ("*" for all) and acts on each.
template <class Fn>
void ForNamedXrefs(AcDbDatabase* db, const wchar_t* prompt, Fn&& act) {
  std::wstring names;
  if (!AskText(prompt, names) || names.empty()) return;
  bool any = false;
  for (const Xref& x : Xrefs(db)) {
    if (names != L"*" && !EqualsNoCase(names, x.name)) continue;
    any = true;
    act(x);
  }
  if (!any) PrintLine(L"No external reference \"" + names + L"\" found.");
}

void XrefCommand() {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  acedInitGet(0, L"? Bind Detach Reload");
  ACHAR option[64] = {0};
  int rc = acedGetKword(L"Enter an option [?/Bind/Detach/Reload] <Reload>: ", option, 64);
  if (rc == RTCAN) return;
  std::wstring choice = rc == RTNORM ? option : L"Reload";
  if (choice == L"?") ListXrefs(db);
  else if (choice == L"Bind") ForNamedXrefs(db, L"Enter xref name(s) to bind: ", [&](const Xref& x) { Bind(db, x); });
  else if (choice == L"Detach") ForNamedXrefs(db, L"Enter xref name(s) to detach: ", [&](const Xref& x) { Detach(db, x); });
  else ForNamedXrefs(db, L"Enter xref name(s) to reload: ", Reload);
}

void BindCommand() {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  ForNamedXrefs(db, L"Enter xref name(s) to bind: ", [&](const Xref& x) { Bind(db, x); });
}

}  // namespace

void RegisterXrefCommands() {
  CommandProcessor& processor = CommandProcessor::instance();
  processor.addBuiltin(L"XATTACH", XattachCommand);
  processor.addBuiltin(L"XREF", XrefCommand);
  processor.addBuiltin(L"BIND", BindCommand);
}

}  // namespace zhost
