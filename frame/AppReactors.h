// The module's editor and database reactors: the objects that the add-on's host-command wrappers
// make are collected while the command runs and formatted when it ends. Also the reactor pause
// flag.
#pragma once

#include "host/db/AcDbObjectId.h"

// 0 or 1; while 1 the database reactor ignores every notification. Code that writes many
// objects (or its own extended data) sets it and restores the value it found afterwards.
extern int bReactorPaused;

// The reactors pause for the scope; the value found comes back at its end.
class CReactorPauseScope {
 public:
  CReactorPauseScope() : m_iWas(bReactorPaused) { bReactorPaused = 1; }
  ~CReactorPauseScope() { bReactorPaused = m_iWas; }
  CReactorPauseScope(const CReactorPauseScope&) = delete;
  CReactorPauseScope& operator=(const CReactorPauseScope&) = delete;

 private:
  int m_iWas;
};

// The work of the commands QTRV_DRStart and QTRV_DRStop.
void StartAppReactors();
void StopAppReactors();

// Called for every drawing that is opened or created.
void AttachDatabaseReactorToCurrentDrawing();

// The objects touched during the running command (each once); nothing without the editor reactor.
void AddCollectedId(AcDbObjectId id);
bool IsCollectedId(AcDbObjectId id);
