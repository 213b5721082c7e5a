// The items of the chain menus: which operation each item runs, and the operations on the one
// chain itself (texts centred, switches, label, extension direction, arc link, manual values
// reset, the format taken as default). Operations on picked parts of chains are in
// ChainPartOperations, joining in ChainJoin.
#include "menus/ChainMenuItems.h"

#include <cmath>

#include "acadobjects/AcadObjectMenu.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/UcsPoints.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbArc.h"
#include "host/db/AcDbCircle.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbPolyline.h"
#include "host/ed/CommandLine.h"
#include "host/ed/UserInput.h"
#include "menus/AddMeasuredPoints.h"
#include "menus/ChainJoin.h"
#include "menus/ChainPartOperations.h"
#include "menus/DimSegments.h"
#include "menus/SubEntityPicker.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "ui/DlgInput.h"
#include "ui/DlgMain.h"
#include "ui/DlgMovement.h"
#include "ui/DlgProperties.h"

namespace {

const UINT IDS_LEFT = 7053;
const UINT IDS_RIGHT = 7054;
const UINT IDS_LABEL_CAPTION = 7055;
const UINT IDS_LABEL_INFO = 7056;
const UINT IDS_EXT_DIRECTION = 7059;
const UINT IDS_PICK_ARC = 32827;
const double kHalfTurn = 3.1415926535;

void CloseChain(QBdim*& chain) {
  chain->close();
  chain = nullptr;
}

// Runs `change` on the chain upgraded to write and records the graphics change.
template <class Change>
void ChangeChain(QBdim* chain, Change change) {
  qbgeom::WriteScope write(chain);
  if (!write.ok()) return;
  // The chain's state before the change goes to the undo group now: its own methods change
  // their arrays without asking for it.
  chain->assertWriteEnabled();
  change(*chain);
  chain->recordGraphicsModified();
}

// Adding and removing measured points alternate while the user switches between them.
void AddAndRemovePoints(QBdim*& chain, bool adding) {
  const AcDbObjectId id = chain->objectId();
  for (;;) {
    if (adding) {
      if (!chain && acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) chain = nullptr;
      if (!chain || !AddMeasuredPoints(chain)) return;
    }
    if (chain) CloseChain(chain);
    dimObList list;
    const int result = GetDimSegments(&list, nullptr, 0, DIMSEG_REMOVE_EXT);
    EmptyObjectDims(&list);
    if (result != DIMSEG_SWITCH_TO_ADDING) return;
    adding = true;
  }
}

// A status word that shows its feature with 1, hides it with 2: the opposite of what shows now.
void FlipStatus(QBdim* chain, int index, bool shown) {
  ChangeChain(chain, [&](QBdim& c) { c.arrayInt.SetAtGrow(index, shown ? 2 : 1); });
}

void FlipToFront(QBdim*& chain, int index, bool shown) {
  const AcDbObjectId id = chain->objectId();
  FlipStatus(chain, index, shown);
  CloseChain(chain);
  AcDbObjectIdArray ids;
  ids.append(id);
  MyDraworder(ids, false);
}

void ChainLabel(QBdim* chain) {
  const CString label = chain->GetChainLabel();
  int position = chain->GetChainLabelPosition();
  if (label.IsEmpty()) position = ReadIniInt(L"LastStatus", L"DescriptionLocation");
  if (position == 0) position = 1;
  CDlgInput dialog(GetResString(IDS_LABEL_CAPTION), label, GetResString(IDS_LABEL_INFO), GetResString(IDS_LEFT),
                   position == 1 || position == 3, GetResString(IDS_RIGHT), position == 2 || position == 3);
  if (!RunInputDialog(dialog)) return;
  position = (dialog.m_bCheck1 ? 1 : 0) + (dialog.m_bCheck2 ? 2 : 0);
  WriteIniInt(L"LastStatus", L"DescriptionLocation", position);
  CString description;
  description.Format(L"%d%s", position, dialog.m_strValue.GetString());
  ChangeChain(chain, [&](QBdim& c) { c.arrayString.SetAtGrow(IND_S_DimDescription, description); });
}

void ExtensionDirection(QBdim* chain) {
  ads_point picked = {0, 0, 0};
  if (acedGetPoint(nullptr, GetResString(IDS_EXT_DIRECTION).GetString(), picked) != RTNORM) return;
  const AcGeVector3d d = UcsToWcs(picked) - chain->GetPointDim(0);
  const double angle = chain->m_vectorDim.angleTo(d, chain->GetNormal());
  ChangeChain(chain, [&](QBdim& c) {
    qbgeom::SetChainInt(c, IND_I_DirectionExt, angle >= 0.0 && angle <= kHalfTurn ? 1 : 2);
    c.ApplyExtDirection(-1);
  });
}

bool IsArcSource(AcDbEntity* entity) {
  return AcDbArc::cast(entity) || AcDbCircle::cast(entity) || AcDbPolyline::cast(entity);
}

// The chain is closed while the arcs change: each arc tells its reactors (the chain among them)
// when it closes, and a chain held open would keep that notice pending and refuse to be written.
void LinkAnotherArc(QBdim*& chain) {
  DropImpliedSelection();
  acutPrintf(L"%s", GetResString(IDS_PICK_ARC).GetString());
  AcDbObjectId arcId;
  int marker = 0;
  AcDbEntity* arc = GetSubEnt(arcId, marker);
  if (!arc) return;
  const bool usable = IsArcSource(arc);
  arc->close();
  if (!usable) return;
  const AcDbObjectId chainId = chain->objectId();
  const AcDbObjectId oldArcId = chain->m_arcObjectId;
  CloseChain(chain);
  if (!oldArcId.isNull() && oldArcId != arcId) {
    AcDbObject* old = nullptr;
    if (acdbOpenObject(old, oldArcId, AcDb::kForWrite) == Acad::eOk) {
      old->removePersistentReactor(chainId);
      old->close();
    }
  }
  AcDbObject* source = nullptr;
  if (acdbOpenObject(source, arcId, AcDb::kForWrite) == Acad::eOk) {
    source->addPersistentReactor(chainId);
    source->close();
  }
  if (acdbOpenObject(chain, chainId, AcDb::kForRead) != Acad::eOk) {
    chain = nullptr;
    return;
  }
  ChangeChain(chain, [&](QBdim& c) {
    c.m_arcObjectId = arcId;
    c.SetCoordSystem(nullptr);
    c.DimRefresh(-1);
    c.Regenerate(0);
  });
}

void ResetAllValues(QBdim* chain) {
  ChangeChain(chain, [](QBdim& c) {
    for (int i = 1; i < c.GetExtensions(); ++i) c.SetUserText(i, nullptr);
  });
}

// The chain's format becomes the chain mode's default set; its type, or 0.
int TakeChainFormat(QBdim* chain) {
  if (!pGlobDimOptions) return 0;
  ModeOptionSet& set = pGlobDimOptions->dimSet;
  for (int k : {IND_D_ScaleVal, IND_D_TextHeight, IND_D_ExtLineLength, IND_D_DimLinesDistance, IND_D_AcadUnits})
    set.arrayDouble.SetAtGrow(k, qbgeom::ChainDouble(*chain, k));
  for (int k : {IND_I_ExtLine, IND_I_RoundMM, IND_I_Decimals})
    set.arrayInt.SetAtGrow(k, static_cast<UINT>(qbgeom::ChainInt(*chain, k)));
  for (INT_PTR k = 0; k < chain->arrayString.GetSize(); ++k) set.arrayString.SetAtGrow(k, chain->arrayString[k]);
  set.arrayString.SetAtGrow(IND_S_IniFile, GetOptionFileName());
  return qbgeom::ChainInt(*chain, IND_I_LastType);
}

void MakeDefaultOfType(int type, const CString& layer) {
  if (type == 0) return;
  qbgeom::SetGlobalOptInt(IND_OPT_B_ExtNewPosition, 1);
  if (dlgMyApp) dlgMyApp->ShowOptions();
  pGlobDimOptions->SaveOptions();
  if (!dlgMyApp) return;
  if (!layer.IsEmpty()) {
    if (CComboBox* box = static_cast<CComboBox*>(dlgMyApp->GetDlgItem(IDC_LAYER))) box->SelectString(-1, layer);
  }
  dlgMyApp->AdjustType(type);
}

void CutAtPickedSegment() {
  dimObList list;
  GetDimSegments(&list, nullptr, 0, DIMSEG_CUT);
  EmptyObjectDims(&list);
}

// The items whose operation picks parts of chains (SetDimExtOptions handles the rest of them).
const struct {
  int item;
  void (*operation)();
} kPickingItems[] = {
    {32802, ChangeSegmentValues}, {32803, ResetSegmentValues}, {32813, AppendingTextSet},
    {32814, AppendingTextRemove}, {32812, SegmentPreview},     {32794, CutAtPickedSegment},
};
const int kExtOptionItems[] = {32882, 32884, 32852, 32853, 32854, 32855, 32856, 32857, 32858, 32859, 32860, 32861};

bool PicksItsParts(int item) {
  for (const auto& entry : kPickingItems)
    if (entry.item == item) return true;
  for (int ext : kExtOptionItems)
    if (ext == item) return true;
  return false;
}

void RunPickingItem(int item) {
  for (const auto& entry : kPickingItems) {
    if (entry.item != item) continue;
    entry.operation();
    return;
  }
  SetDimExtOptions(item);
}

}  // namespace

void CurrentFormatAsDefault(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return;
  QBdim* chain = QBdim::cast(entity);
  if (!chain) {
    const CString layer = entity->layer();
    const bool dimension = AcDbDimension::cast(entity) != nullptr;
    entity->close();
    // A host dimension or text: its record's options; the palette shows them.
    const int type = SetGlobDimOptions(id);
    if (dimension && type != 0) {
      MakeDefaultOfType(type, layer);
    } else if (pGlobDimOptions) {
      pGlobDimOptions->SaveOptions();
      if (dlgMyApp) dlgMyApp->ShowOptions();
    }
    return;
  }
  const int type = TakeChainFormat(chain);
  const CString layer = chain->layer();
  chain->close();
  MakeDefaultOfType(type, layer);
}

bool RunChainMenuItem(int item, QBdim*& chain) {
  switch (item) {
    case IDM_ADD_MEASURED_POINTS: AddAndRemovePoints(chain, true); return true;
    case IDM_REMOVE_MEASURED_POINTS: AddAndRemovePoints(chain, false); return true;
    case IDM_POSITION_TEXTS:
      // The dialog opens the chains of the texts it moves itself.
      chain->close();
      chain = nullptr;
      OpenDlgMovement(dlgMyApp);
      return true;
    case 32792: ChangeChain(chain, [](QBdim& c) { c.AdjustTexts('C'); }); return true;
    case 32891: ChangeChain(chain, [](QBdim& c) { c.AdjustTexts(c.IsDimArc() ? 'C' : 'A'); }); return true;
    case 32881: ChainLabel(chain); return true;
    case 32885:
      ChangeChain(chain, [](QBdim& c) { c.arrayString.SetAtGrow(IND_S_DimDescription, CString()); });
      return true;
    case 32880: FlipStatus(chain, IND_I_SumStatus, chain->IsShowSum()); return true;
    case 32886: FlipToFront(chain, IND_I_WipeOutStatus, chain->IsWipeOut()); return true;
    case 32893: FlipToFront(chain, IND_I_AltUnitsStatus, chain->IsAltUnits()); return true;
    case 32801: ResetAllValues(chain); return true;
    case 32883: ExtensionDirection(chain); return true;
    case 32844: LinkAnotherArc(chain); return true;
    case IDM_TAKE_PROPERTIES:
    case IDM_JOIN_CHAINS: MyFuncDimJoin(item, chain); return true;
    case 32887: OpenDlgPropertiesOf(chain); return true;
    default: break;
  }
  // The rest pick their parts themselves, so the chain is closed first.
  if (!PicksItsParts(item)) return false;
  CloseChain(chain);
  RunPickingItem(item);
  return true;
}
