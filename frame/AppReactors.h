// The module's editor and database reactors: the objects that the add-on's host-command wrappers
// make are collected while the command runs and formatted when it ends. Also the reactor pause
// flag.
#pragma once

#include "host/db/AcDbObjectId.h"

// 0 or 1; while 1 the database reactor ignores every notification. Code that writes many
// objects (or its own extended data) sets it and restores the value it found afterwards.
extern int bReactorPaused;

// The work of the commands QTRV_DRStart and QTRV_DRStop.
void StartAppReactors();
void StopAppReactors();

// Called for every drawing that is opened or created.
void AttachDatabaseReactorToCurrentDrawing();

// The objects touched during the running command (each once); nothing without the editor reactor.
void AddCollectedId(AcDbObjectId id);
bool IsCollectedId(AcDbObjectId id);
