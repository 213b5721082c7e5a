// The document manager and how it ties the drawings to the linker, LISP and system variables.
#include "host/ap/AcApDocManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "host/ap/FileCommands.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/UndoRecorder.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/EditorReactor.h"
#include "host/ed/LispInterpreter.h"
#include "host/ed/SysVars.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/AcRxClass.h"
#include "host/rx/AcRxDynamicLinker.h"
#include "host/win/TextConv.h"

ZHOST_RX_HOST_MEMBERS(AcApDocManager, AcRxObject, nullptr)

namespace {

// Resolves links and dot segments through realpath; when that fails, as for a file that does not
// exist, the path only goes to filesystem form and back.
std::wstring AbsolutePath(const std::wstring& path) {
  std::string fs = zhost::ToFsPath(path);
  char resolved[PATH_MAX];
  if (::realpath(fs.c_str(), resolved)) return zhost::FromUtf8(resolved);
  return zhost::FromUtf8(fs);
}

// The part after the last slash or backslash, or the whole path without one: "/a/b.dwg" gives
// "b.dwg".
std::wstring FileNameOf(const std::wstring& path) {
  size_t cut = path.find_last_of(L"/\\");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// The folder keeps its trailing separator, "/a/b.dwg" gives "/a/"; a bare name gives the working
// directory plus "/", or an empty string if getcwd fails.
std::wstring FolderOf(const std::wstring& path) {
  size_t cut = path.find_last_of(L"/\\");
  if (cut != std::wstring::npos) return path.substr(0, cut + 1);
  char cwd[PATH_MAX];
  return ::getcwd(cwd, sizeof cwd) ? zhost::FromUtf8(cwd) + L"/" : L"";
}

}  // namespace

AcApDocManager::AcApDocManager() {
  zhost::DocumentHooks hooks;
  hooks.documents = [this] {
    std::vector<void*> docs;
    for (const auto& d : docs_) docs.push_back(d.get());
    return docs;
  };
  hooks.current = [this]() -> void* { return current_; };
  hooks.makeCurrent = [this](void* doc) { setCurDocument(static_cast<AcApDocument*>(doc)); };
  zhost::SetDocumentHooks(hooks);

  zhost::lisp::Interpreter::instance().setHooks(
      [this]() -> zhost::lisp::Environment* { return current_ ? &current_->lispEnvironment() : nullptr; },
      [this](const std::function<void(zhost::lisp::Environment&)>& visit) {
        AcApDocument* previous = current_;
        std::vector<AcApDocument*> docs;
        for (const auto& d : docs_) docs.push_back(d.get());
        for (AcApDocument* doc : docs) {
          if (!isOpen(doc)) continue;
          setCurDocument(doc);
          visit(doc->lispEnvironment());
        }
        if (isOpen(previous)) setCurDocument(previous);
      });

  zhost::SysVars& vars = zhost::SysVars::instance();
  // Computed on every read from the current drawing, empty or 0 with none; DWGTITLED is 1 only for
  // a drawing read from a file.
  vars.defineComputed(L"DWGNAME", RTSTR, [this] { return zhost::SysVarValue::Text(current_ ? current_->docTitle() : L""); });
  vars.defineComputed(L"DWGPREFIX", RTSTR,
                      [this] { return zhost::SysVarValue::Text(current_ ? FolderOf(current_->fileName()) : L""); });
  vars.defineComputed(L"DWGTITLED", RTSHORT,
                      [this] { return zhost::SysVarValue::Int(current_ && current_->isFromFile() ? 1 : 0); });
  zhost::RegisterDocumentCommands();
  acedEditorPtr();  // "AcEditor" is in the system registry from the start

  // Every command runs with an automatic write lock on the drawing current when it starts (from
  // before commandWillStart until after commandEnded) and in one undo group of that drawing;
  // LISP typed or queued at the command prompt runs with the lock. A command may close or
  // switch drawings, so the end releases what the start took, if the drawing is still open.
  zhost::CommandProcessor::CommandScope scope;
  scope.lock = [this] {
    // The current drawing is pushed even when null, so every unlock pops exactly the entry its
    // lock pushed and nested commands unwind in order.
    scopeDocs_.push_back(current_);
    if (current_) lockDocument(current_, AcAp::kAutoWrite);
  };
  scope.unlock = [this] {
    if (scopeDocs_.empty()) return;
    AcApDocument* doc = scopeDocs_.back();
    scopeDocs_.pop_back();
    // A drawing closed meanwhile is popped but not unlocked.
    if (isOpen(doc)) unlockDocument(doc);
  };
  scope.begin = [this](const std::wstring& name) {
    // The undo group goes to the drawing on top of the scope stack; once that drawing is closed,
    // neither begin nor end records anything.
    if (AcApDocument* doc = scopeDocument()) doc->database()->undoRecorder().beginGroup(name);
  };
  scope.end = [this](const std::wstring&) {
    if (AcApDocument* doc = scopeDocument()) doc->database()->undoRecorder().endGroup();
  };
  scope.applicationContext = [this] { return applicationContext_; };
  scope.refusal = [this](const std::wstring& name) { return refusalWithoutDrawing(name); };
  zhost::CommandProcessor::instance().setCommandScope(scope);

  AcDbHostApplicationServices::DocumentRules rules;
  // Writes to a database are judged by writeAccess, and the host finds an open drawing's database
  // by file path through databaseOfFile.
  rules.writeAccess = [this](const AcDbDatabase* db) { return writeAccess(db); };
  rules.databaseOfFile = [this](const std::wstring& path) { return databaseOfFile(path); };
  acdbHostApplicationServices()->setDocumentRules(rules);
}

AcApDocManager::~AcApDocManager() = default;

AcApDocManager* acDocManagerPtr() {
  // Created on the first call and never freed, so every caller shares one manager for the life of
  // the process.
  static AcApDocManager* manager = new AcApDocManager();
  return manager;
}

bool AcApDocManager::isOpen(const AcApDocument* doc) const {
  // Compared by identity against the owned documents, so a pointer to a closed document is never
  // dereferenced; null is not open.
  return doc && std::any_of(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == doc; });
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const {
  for (const auto& d : docs_)
    if (d->database() == db) return d.get();
  return nullptr;
}

AcApDocumentIterator* AcApDocManager::newAcApDocumentIterator() const {
  std::vector<AcApDocument*> docs;
  for (const auto& d : docs_) docs.push_back(d.get());
  return new AcApDocumentIterator(docs);
}

// A closed or null document changes nothing; otherwise its database becomes the working one, and a
// mode other than kNone pushes a lock that this method never pops.
Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* pDoc, AcAp::DocLockMode mode, bool activate) {
  if (!isOpen(pDoc)) return Acad::eInvalidInput;
  current_ = pDoc;
  acdbHostApplicationServices()->setWorkingDatabase(pDoc->database());
  if (mode != AcAp::kNone) lockDocument(pDoc, mode);
  if (activate) active_ = pDoc;
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* pDoc, bool) {
  if (!isOpen(pDoc)) return Acad::eInvalidInput;
  current_ = active_ = pDoc;
  acdbHostApplicationServices()->setWorkingDatabase(pDoc->database());
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode, const ACHAR*, const ACHAR*,
                                               bool) {
  if (!isOpen(pDoc)) return Acad::eInvalidInput;
  // kNone becomes a write lock; the lock is tagged with whether it was taken in application
  // context.
  pDoc->pushLock(mode == AcAp::kNone ? AcAp::kWrite : mode, applicationContext_);
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* pDoc) {
  if (!isOpen(pDoc)) return Acad::eInvalidInput;
  // eNotLocked when popLock finds nothing to pop for the present context.
  return pDoc->popLock(applicationContext_) ? Acad::eOk : Acad::eNotLocked;
}

AcApDocument* AcApDocManager::scopeDocument() const {
  AcApDocument* doc = scopeDocs_.empty() ? nullptr : scopeDocs_.back();
  return isOpen(doc) ? doc : nullptr;
}

void AcApDocManager::executeInApplicationContext(void (*procAddr)(void*), void* pData) const {
  if (!procAddr) return;
  // Only the outermost call clears the flag, so a nested call returns with the flag still set for
  // its caller; every exception is caught, so the flag is reset.
  const bool outer = !applicationContext_;
  applicationContext_ = true;
  try {
    procAddr(pData);
  } catch (CException* e) {
    e->Delete();
    zhost::PrintLine(L"An application-context callback ended with an exception.");
  } catch (...) {
    zhost::PrintLine(L"An application-context callback ended with an exception.");
  }
  if (outer) applicationContext_ = false;
}

Acad::ErrorStatus AcApDocManager::writeAccess(const AcDbDatabase* db) const {
  const AcApDocument* doc = document(db);
  // A database of no document is always writable; otherwise the document must hold a write lock
  // for the present context.
  if (!doc || doc->writeLockedBy(applicationContext_)) return Acad::eOk;
  return Acad::eLockViolation;
}

AcDbDatabase* AcApDocManager::databaseOfFile(const std::wstring& path) const {
  // Both sides are canonical paths, so a relative "b.dwg" in /a matches a drawing stored as
  // "/a/b.dwg"; drawings not from a file never match.
  const std::wstring full = AbsolutePath(path);
  for (const auto& d : docs_)
    if (d->isFromFile() && AbsolutePath(d->fileName()) == full) return d->database();
  return nullptr;
}

bool AcApDocManager::singleDocumentMode() const {
  zhost::SysVarValue sdi;
  // Single-document mode only when SDI can be read and is not 0.
  return zhost::SysVars::instance().get(L"SDI", sdi) == RTNORM && sdi.i != 0;
}

AcApDocument* AcApDocManager::addDocument(const std::wstring& title, const std::wstring& fileName, bool fromFile,
                                          AcDbDatabase* database) {
  // In single-document mode the current drawing is closed before the new one is added.
  if (singleDocumentMode() && current_) removeDocument(current_);
  docs_.push_back(std::make_unique<AcApDocument>(title, fileName, fromFile, database));
  allClosed_ = false;
  AcApDocument* doc = docs_.back().get();
  activateDocument(doc);
  // The applications set the new drawing up, and its start-up LISP runs, as in a command of it.
  lockDocument(doc, AcAp::kAutoWrite);
  if (AcRxDynamicLinker* linker = zhost::Linker()) linker->broadcast(AcRx::kLoadDwgMsg, doc);
  // An application may close the drawing or switch to another during the load broadcast, so
  // currency is restored only while it is open, and a drawing closed there yields null.
  if (isOpen(doc)) {
    setCurDocument(doc);
    zhost::lisp::Interpreter::instance().documentReady();
  }
  if (!isOpen(doc)) return nullptr;
  unlockDocument(doc);
  return doc;
}

// The applications let go of the drawing under a lock of it, so what they write on the way out
// is allowed, as it would be from the command that closes it.
void AcApDocManager::broadcastUnload(AcApDocument* doc) {
  AcRxDynamicLinker* linker = zhost::Linker();
  if (!linker) return;
  lockDocument(doc, AcAp::kAutoWrite);
  linker->broadcast(AcRx::kUnloadDwgMsg, doc);
  if (isOpen(doc)) unlockDocument(doc);
}

void AcApDocManager::removeDocument(AcApDocument* doc) {
  setCurDocument(doc);
  broadcastUnload(doc);
  auto it = std::find_if(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == doc; });
  if (it == docs_.end()) return;
  size_t index = static_cast<size_t>(it - docs_.begin());
  // The owning pointer is held until the method returns, so the document outlives its removal from
  // the list.
  std::unique_ptr<AcApDocument> gone = std::move(*it);
  docs_.erase(it);
  // The next drawing is the one before the removed one, or the new first one: removing B from A,
  // B, C gives A, removing A gives B.
  AcApDocument* next = docs_.empty() ? nullptr : docs_[index > 0 ? index - 1 : 0].get();
  current_ = active_ = next;
  acdbHostApplicationServices()->setWorkingDatabase(next ? next->database() : nullptr);
}

AcApDocument* AcApDocManager::newDocument() {
  ++counter_;
  // Titles run Drawing1.dwg, Drawing2.dwg and so on until shutdown resets the counter; the title
  // doubles as the file name.
  std::wstring title = L"Drawing" + std::to_wstring(counter_) + L".dwg";
  return addDocument(title, title, false);
}

AcApDocument* AcApDocManager::openDocument(const std::wstring& path, std::wstring* error) {
  struct stat st;
  std::string fs = zhost::ToFsPath(path);
  // A missing path, or one that is not a regular file, is refused with a message in *error when
  // error is given.
  if (path.empty() || ::stat(fs.c_str(), &st) != 0) {
    if (error) *error = L"Cannot open \"" + path + L"\": the file does not exist.";
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    if (error) *error = L"Cannot open \"" + path + L"\": it is not a file.";
    return nullptr;
  }
  std::wstring full = AbsolutePath(path);
  // Stored file names are canonical, since addDocument receives full, so a drawing already open is
  // activated instead of read again.
  for (const auto& d : docs_) {
    if (d->isFromFile() && d->fileName() == full) {
      activateDocument(d.get());
      return d.get();
    }
  }
  // Editor reactors hear of the open before the file is read; a failed read returns null without
  // adding a document.
  acedEditor->notify([&](AcEditorReactor* r) { r->beginDwgOpen(full.c_str()); });
  // The drawing is read before the applications hear of the new document.
  AcDbDatabase* database = zhost::ReadDrawingForDocument(full, error);
  if (!database) return nullptr;
  return addDocument(FileNameOf(full), full, true, database);
}

bool AcApDocManager::closeDocument(AcApDocument* doc, std::wstring* error, bool lastToo) {
  if (!isOpen(doc)) {
    if (error) *error = L"That drawing is not open.";
    return false;
  }
  if (docs_.size() == 1 && !lastToo) {
    if (error) *error = L"The last open drawing stays open; use NEW or OPEN first, or QUIT.";
    return false;
  }
  // The applications hear of the close while the drawing is still open and current.
  setCurDocument(doc);
  acedEditor->notify([&](AcEditorReactor* r) { r->beginClose(doc->database()); });
  // A reactor may close the drawing itself during beginClose, so it is removed only if still open;
  // allClosed_ turns true only when no drawing is left.
  if (isOpen(doc)) removeDocument(doc);
  allClosed_ = docs_.empty();
  return true;
}

std::wstring AcApDocManager::refusalWithoutDrawing(const std::wstring& command) const {
  // Until closeDocument has closed the last drawing nothing is refused; after that only the listed
  // names run, compared exactly: "LINE" gets the message, "OPEN" runs.
  if (!allClosed_) return L"";
  static const wchar_t* const kWithoutDrawing[] = {L"NEW", L"QNEW", L"OPEN", L"QUIT", L"EXIT"};
  for (const wchar_t* name : kWithoutDrawing)
    if (command == name) return L"";
  return L"No drawing is open; \"" + command + L"\" was not run. Use NEW or OPEN first.";
}

void AcApDocManager::shutdown() {
  AcRxDynamicLinker* linker = zhost::Linker();
  std::vector<AcApDocument*> docs;
  for (const auto& d : docs_) docs.push_back(d.get());
  for (AcApDocument* doc : docs) {
    // Every drawing, taken from a copy of the list, gets its unload message while current.
    setCurDocument(doc);
    broadcastUnload(doc);
  }
  // The drawings outlive the applications' unload messages but may hold objects of their
  // classes, so the modules stay mapped until the drawings are gone.
  if (linker) linker->quitAll(true);
  current_ = active_ = nullptr;
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  docs_.clear();
  scopeDocs_.clear();
  allClosed_ = false;
  if (linker) linker->releaseKeptModules();
  counter_ = 0;
  zhost::lisp::Interpreter::instance().endSession();
}
