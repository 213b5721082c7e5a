// Undo recording of a drawing set for a scope: on for changes the user may undo, off for
// temporary marks that leave nothing to undo. The previous state comes back at the end.
#pragma once

#include "host/db/AcDbDatabase.h"

class UndoRecordingScope {
 public:
  // Nothing happens for a null db.
  UndoRecordingScope(AcDbDatabase* db, bool record) : db_(db) {
    if (!db_) return;
    wasRecording_ = db_->undoRecording();
    db_->disableUndoRecording(record ? Adesk::kFalse : Adesk::kTrue);
  }
  ~UndoRecordingScope() {
    if (db_) db_->disableUndoRecording(wasRecording_ ? Adesk::kFalse : Adesk::kTrue);
  }
  UndoRecordingScope(const UndoRecordingScope&) = delete;
  UndoRecordingScope& operator=(const UndoRecordingScope&) = delete;

 private:
  AcDbDatabase* db_;
  bool wasRecording_ = false;
};
