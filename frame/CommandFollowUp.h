// What the editor reactor does to the drawing when a host command ends: chains and height marks
// that a transformation collected are refreshed, height marks follow a changed external reference,
// and the objects that the add-on's wrapper commands made are marked and formatted.
#pragma once

#include "host/db/AcDbArrays.h"
#include "host/mfc/CString.h"

class AcDbDatabase;

// The secondary modify after MOVE, ROTATE, COPY, PASTECLIP or DROPGEOM (command: the upper-case
// name): each collected chain is re-placed by its measured points (its texts re-adjusted after a
// rotation); each collected height mark takes the current UCS (section marks), its linked values
// and its level again; a section mark whose stored own handle is not its handle (a copy) gets
// its handle. Ids that cannot be opened, and objects that cannot be written, are passed over.
void RefreshTransformed(const AcDbObjectIdArray& ids, const CString& command);

// Every height mark of model space of db takes its level again.
void RefreshModelSpaceHeightMarks(AcDbDatabase* db);

// Each collected host text or dimension carries the add-on's object record; texts are formatted.
void FormatCollected(const AcDbObjectIdArray& ids);
