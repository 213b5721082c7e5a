// The drawing support shared by chains and height marks.
#include "proxy/EntityDrawSupport.h"

#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/mfc/CString.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/GlobDimOptions.h"

// Saves the switch's current value before overriding it, so the destructor puts back exactly what
// was there, even a value other than 0 or 1.
WipeOutSwitchScope::WipeOutSwitchScope(bool on) : saved_(qbgeom::GlobalOptInt(IND_OPT_B_WipeOut)) {
  qbgeom::SetGlobalOptInt(IND_OPT_B_WipeOut, on ? 1 : 0);
}

// Runs on any scope exit, an exception included, so one entity's drawing never leaves the global
// switch changed for the next.
WipeOutSwitchScope::~WipeOutSwitchScope() { qbgeom::SetGlobalOptInt(IND_OPT_B_WipeOut, saved_); }

bool IsTrueTypeStyle(AcDbObjectId styleId) {
  AcDbTextStyleTableRecord* record = nullptr;
  if (styleId.isNull() || acdbOpenObject(record, styleId, AcDb::kForRead) != Acad::eOk || !record) return false;
  const ACHAR* file = nullptr;
  CString name;
  if (record->fileName(file) == Acad::eOk && file) name = file;
  record->close();
  // A font file name that fails to read, is blank or is only spaces counts as TrueType;
  // "arial.ttf" matches case-insensitively.
  name.Trim();
  return name.IsEmpty() || name.Right(3).CompareNoCase(L"TTF") == 0;
}

int TextColorOfMode(int mode, AcDbObjectId styleId, double textHeight) {
  if (!pGlobDimOptions) return 0;
  // Every TrueType style looks up the key 0.0 whatever its height, so all its texts share one map
  // entry.
  const double key = IsTrueTypeStyle(styleId) ? 0.0 : textHeight;
  // The map lookup follows the option object's current mode.
  const int saved = pGlobDimOptions->iCurrentMode;
  pGlobDimOptions->iCurrentMode = mode;
  const int color = pGlobDimOptions->GetColorForTextHeight(key);
  pGlobDimOptions->iCurrentMode = saved;
  return color;
}
