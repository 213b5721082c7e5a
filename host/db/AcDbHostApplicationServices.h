// The host application services: which database is the working one (the current document's
// unless code switches it), and the document layer's rules for writing databases and drawing
// files. The document manager keeps the working database in step with the current document
// and sets the rules.
#pragma once

#include <functional>
#include <string>

#include "host/rx/AcadErrorStatus.h"

class AcDbDatabase;

class AcDbHostApplicationServices {
 public:
  // The working database; null when there is none.
  AcDbDatabase* workingDatabase() const { return working_; }
  void setWorkingDatabase(AcDbDatabase* pDatabase) { working_ = pDatabase; }
  // Host: a deleted database stops being the working one.
  void forgetDatabase(const AcDbDatabase* pDatabase) {
    if (working_ == pDatabase) working_ = nullptr;
  }

  // Host: what the document layer decides for the database layer. Without rules (no document
  // manager) every database may be written and no drawing file is open in a document.
  struct DocumentRules {
    // eOk when the database may be written now, else the refusal (eLockViolation).
    std::function<Acad::ErrorStatus(const AcDbDatabase*)> writeAccess;
    // The database of the open document whose drawing file is the path; null when none.
    std::function<AcDbDatabase*(const std::wstring& path)> databaseOfFile;
  };
  void setDocumentRules(DocumentRules rules) { rules_ = std::move(rules); }
  Acad::ErrorStatus writeAccess(const AcDbDatabase* db) const {
    return db && rules_.writeAccess ? rules_.writeAccess(db) : Acad::eOk;
  }
  AcDbDatabase* databaseOfFile(const std::wstring& path) const {
    return rules_.databaseOfFile ? rules_.databaseOfFile(path) : nullptr;
  }

 private:
  AcDbDatabase* working_ = nullptr;
  DocumentRules rules_;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
