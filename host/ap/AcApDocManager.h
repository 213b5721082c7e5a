// The document manager: the open drawings, the current one, NEW/OPEN/CLOSE with their
// kLoadDwgMsg/kUnloadDwgMsg, document locks and the rule that writing needs one, the
// application context, and the end of the session.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/ap/AcApDocument.h"
#include "host/rx/AcRxObject.h"
#include "host/rx/AcadErrorStatus.h"

class AcApDocumentIterator {
 public:
  explicit AcApDocumentIterator(std::vector<AcApDocument*> docs) : docs_(std::move(docs)) {}
  virtual ~AcApDocumentIterator() = default;
  bool done() const { return index_ >= docs_.size(); }
  void step() {
    if (!done()) ++index_;
  }
  AcApDocument* document() { return done() ? nullptr : docs_[index_]; }

 private:
  std::vector<AcApDocument*> docs_;
  size_t index_ = 0;
};

class AcApDocManager : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManager);

  AcApDocManager();
  ~AcApDocManager() override;

  AcApDocument* curDocument() const { return current_; }
  AcApDocument* mdiActiveDocument() const { return active_; }
  AcApDocument* document(const AcDbDatabase* db) const;
  int documentCount() const { return static_cast<int>(docs_.size()); }
  // A snapshot: closing drawings while iterating is safe. The caller deletes it.
  AcApDocumentIterator* newAcApDocumentIterator() const;
  // eInvalidInput for a document that is not open.
  Acad::ErrorStatus setCurDocument(AcApDocument* pDoc, AcAp::DocLockMode mode = AcAp::kNone, bool activate = false);
  Acad::ErrorStatus activateDocument(AcApDocument* pAcTargetDocument, bool bPassScript = false);
  // Locks nest and belong to the context that takes them: lockDocument pushes a lock of the
  // mode (kNone counts as kWrite), unlockDocument pops the innermost one of the calling context
  // (eNotLocked when it holds none); the document's myLockMode is that context's innermost
  // mode, kNotLocked when none. setCurDocument and activateDocument make the document's
  // database the working database and send nothing else.
  Acad::ErrorStatus lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode = AcAp::kWrite,
                                 const ACHAR* pGlobalCmdName = nullptr, const ACHAR* pLocalCmdName = nullptr,
                                 bool prompt = true);
  Acad::ErrorStatus unlockDocument(AcApDocument* pDoc);

  // Runs procAddr(pData) in the application context: isApplicationContext() is true while it
  // runs, commands do not run (posted input waits for the command prompt), no document is
  // locked for it (locks of the document context do not count there), and it may switch the
  // current document. A call from inside the application context runs at once.
  void executeInApplicationContext(void (*procAddr)(void*), void* pData) const;
  bool isApplicationContext() const { return applicationContext_; }

  // Host: the rule of the database layer. eOk when the database may be written now: it belongs
  // to no open document, or its document holds a write lock of the calling context;
  // eLockViolation otherwise.
  Acad::ErrorStatus writeAccess(const AcDbDatabase* db) const;
  // Host: the database of the open document whose drawing file is path; null when none.
  AcDbDatabase* databaseOfFile(const std::wstring& path) const;

  // Host side
  // NEW: a new empty drawing "DrawingN.dwg", made current; every application gets kLoadDwgMsg.
  // In single-drawing mode (SDI not 0) it replaces the current drawing.
  AcApDocument* newDocument();
  // OPEN: refuses a missing file (error set); an open file is activated again.
  AcApDocument* openDocument(const std::wstring& path, std::wstring* error);
  // CLOSE: beginClose to the editor reactors, then kUnloadDwgMsg to every application, with the
  // drawing current. The last drawing stays unless lastToo (the CLOSE command); once it is closed
  // only the commands that open one (NEW, QNEW, OPEN) and QUIT or EXIT run until one is open.
  bool closeDocument(AcApDocument* doc, std::wstring* error, bool lastToo = false);
  // The message that refuses a command after the last drawing was closed; "" when it may run.
  std::wstring refusalWithoutDrawing(const std::wstring& command) const;
  // The end of the session: kUnloadDwgMsg for each drawing, then the applications quit and are
  // freed, then the drawings go. Afterwards no drawing is open and numbering starts again.
  void shutdown();
  bool singleDocumentMode() const;

 private:
  AcApDocument* addDocument(const std::wstring& title, const std::wstring& fileName, bool fromFile,
                            AcDbDatabase* database = nullptr);
  void removeDocument(AcApDocument* doc);
  void broadcastUnload(AcApDocument* doc);
  bool isOpen(const AcApDocument* doc) const;
  // The drawing of the innermost running command or LISP input, null when it is not open.
  AcApDocument* scopeDocument() const;

  std::vector<std::unique_ptr<AcApDocument>> docs_;
  AcApDocument* current_ = nullptr;
  AcApDocument* active_ = nullptr;
  std::vector<AcApDocument*> scopeDocs_;  // the drawing locked for each running command or LISP input
  int counter_ = 0;
  bool allClosed_ = false;  // CLOSE closed the last drawing and none was opened since
  mutable bool applicationContext_ = false;
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()

inline AcApDocument* curDoc() { return acDocManagerPtr()->curDocument(); }

namespace zhost {
// NEW, OPEN and CLOSE at the command line.
void RegisterDocumentCommands();
}  // namespace zhost
