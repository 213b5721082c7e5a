// The host-command wrappers: the drawing prepared from the palette's option set of the kind,
// then the host command run (single-line text) or queued (the others).
#include "acadobjects/AcadObjectCreation.h"

#include "acadobjects/AcadFormatting.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "frame/MainPalette.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/ed/CommandLine.h"
#include "host/win/Window.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "settings/LayerRules.h"
#include "ui/DlgMain.h"

namespace {

// The add-on's style of the chain-dimension set becomes the drawing's current dimension style.
void MakeZenkoraStyleCurrent(AcDbDatabase* db) {
  ModeOptionSet& set = pGlobDimOptions->dimSet;
  AcDbDimStyleTableRecord* rec = GetDimStyleDD(db, set.arrayString, set.arrayInt, set.arrayDouble, nullptr);
  if (!rec) return;
  const CString scale = set.arrayString.GetSize() > IND_S_Scale ? set.arrayString[IND_S_Scale] : CString();
  rec->setDimVar(L"DIMGAP", zhost::DimVarValue::Real(TextHeightPercent(IND_D_TextOffset, set.arrayDouble, scale)));
  for (const wchar_t* name : {L"DIMSE1", L"DIMSE2", L"DIMUPT"}) rec->setDimVar(name, zhost::DimVarValue::Int(0));
  const AcDbObjectId id = rec->objectId();
  if (id.isNull()) {
    delete rec;
    return;
  }
  rec->close();
  db->setDimstyle(id);
  db->setDimstyleData(id);
}

// TEXTSIZE and the text style of the text set; true when the text style has no fixed height.
bool PrepareTextSettings(AcDbDatabase* db, double& height) {
  ModeOptionSet& set = pGlobDimOptions->textSet;
  const CString scale = set.arrayString.GetSize() > IND_S_Scale ? set.arrayString[IND_S_Scale] : CString();
  height = TextHeightOfSet(set.arrayDouble, scale);
  db->setTextsize(height);
  bool noFixedHeight = false;
  AcDbTextStyleTableRecord* current = nullptr;
  if (acdbOpenObject(current, db->textstyle(), AcDb::kForRead) == Acad::eOk && current) {
    noFixedHeight = current->textSize() == 0.0;
    current->close();
  }
  const CString name = set.arrayString.GetSize() > IND_S_TextStyle ? set.arrayString[IND_S_TextStyle] : CString();
  AcDbTextStyleTable* table = nullptr;
  if (!name.IsEmpty() && db->getSymbolTable(table, AcDb::kForRead) == Acad::eOk && table) {
    AcDbObjectId id;
    if (table->getAt(name, id) == Acad::eOk) db->setTextstyle(id);
    table->close();
  }
  return noFixedHeight || db->textsize() == 0.0;
}

// The host's dimension commands run inside the wrapper, each input a pause taken from the user,
// so that the style made current and the dimension are one step for UNDO. False for a command
// not in the table (it is queued instead).
bool RunDimensionCommand(const wchar_t* command) {
  const struct {
    const wchar_t* name;
    int pauses;  // vertex and two endpoints and the arc's place; or the circle and the line's place
  } kCommands[] = {{L"_dimangular", 4}, {L"_dimradius", 2}, {L"_dimdiameter", 2}};
  for (const auto& c : kCommands) {
    if (CString(command).CompareNoCase(c.name) != 0) continue;
    if (c.pauses == 4)
      acedCommandS(RTSTR, c.name, RTSTR, PAUSE, RTSTR, PAUSE, RTSTR, PAUSE, RTSTR, PAUSE, RTNONE);
    else
      acedCommandS(RTSTR, c.name, RTSTR, PAUSE, RTSTR, PAUSE, RTNONE);
    return true;
  }
  return false;
}

}  // namespace

int MakeZenkoraObject(const wchar_t* command, int kind) {
  if (!pGlobDimOptions) return 0;
  const bool text = kind == MAKE_TEXT || kind == MAKE_MTEXT;
  if (!dlgMyApp && !StartApp(false)) return 0;
  if (!dlgMyApp) return 0;
  dlgMyApp->AdjustMode(text ? MODE_TEXT : MODE_DIM);
  if (!CheckForbidLayer0()) return 0;

  SetFocus(adsw_acadMainWnd());
  AcDbDatabase* db = CurDwg();
  if (!db) return 0;
  double height = 0.0;
  bool noFixedHeight = false;
  {
    CDocLockScope lock(db);
    if (kind == MAKE_DIMENSION) MakeZenkoraStyleCurrent(db);
    if (text) noFixedHeight = PrepareTextSettings(db, height);
  }
  if (kind == MAKE_TEXT) {
    if (noFixedHeight)
      acedCommandS(RTSTR, L"_DTEXT", RTSTR, PAUSE, RTREAL, height, RTNONE);
    else
      acedCommandS(RTSTR, L"_DTEXT", RTNONE);
    return 1;
  }
  if (kind == MAKE_DIMENSION && RunDimensionCommand(command)) return 1;
  CString queued(command);
  queued += L" ";
  acedPostCommand(queued);
  return 1;
}
