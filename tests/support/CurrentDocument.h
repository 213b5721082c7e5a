// A drawing of a test's own: a new document of the host's document manager, made current, with
// its database as the working database; closed again at the end.
#pragma once

#include "host/ap/AcApDocManager.h"
#include "host/ap/AcApDocument.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/ed/CommandProcessor.h"

class AcDbDatabase;

namespace zktest {

class CurrentDocument {
 public:
  CurrentDocument() = default;
  ~CurrentDocument() { close(); }
  CurrentDocument(const CurrentDocument&) = delete;
  CurrentDocument& operator=(const CurrentDocument&) = delete;

  // Resets the command processor, so that no answers of an earlier test are left, and opens the
  // document. False when the manager made none.
  bool open() {
    close();
    zhost::CommandProcessor::instance().reset();
    doc_ = acDocManagerPtr()->newDocument();
    if (!doc_) return false;
    acDocManagerPtr()->setCurDocument(doc_);
    acdbHostApplicationServices()->setWorkingDatabase(doc_->database());
    return true;
  }

  // No working database any more, and the document closed; nothing when none is open.
  void close() {
    if (!doc_) return;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    acDocManagerPtr()->closeDocument(doc_, nullptr);
    doc_ = nullptr;
  }

  AcApDocument* document() const { return doc_; }
  AcDbDatabase* database() const { return doc_ ? doc_->database() : nullptr; }

 private:
  AcApDocument* doc_ = nullptr;
};

}  // namespace zktest
