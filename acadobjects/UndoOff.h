// UndoRecordingOff: undo recording of a drawing switched off for a scope, for the temporary
// entities that mark picked objects and must leave nothing to undo.
#pragma once

#include "host/db/AcDbDatabase.h"

class UndoRecordingOff {
 public:
  // db null or active false: nothing changes.
  explicit UndoRecordingOff(AcDbDatabase* db, bool active = true) : m_pDb(active ? db : nullptr) {
    if (!m_pDb) return;
    m_bWasRecording = m_pDb->undoRecording();
    m_pDb->disableUndoRecording(Adesk::kTrue);
  }
  ~UndoRecordingOff() {
    if (m_pDb && m_bWasRecording) m_pDb->disableUndoRecording(Adesk::kFalse);
  }
  UndoRecordingOff(const UndoRecordingOff&) = delete;
  UndoRecordingOff& operator=(const UndoRecordingOff&) = delete;

 private:
  AcDbDatabase* m_pDb;
  bool m_bWasRecording = false;
};
