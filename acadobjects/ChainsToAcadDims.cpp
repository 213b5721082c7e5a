// Chains to host dimensions: one rotated dimension per segment (plus a closing dimension of no
// length when the last extension line differs from the others), each given the chain's options
// and the per-extension differences as overrides; what the dimensions cannot show (appended
// texts, the label, the sum) stays as exploded text entities.
#include "acadobjects/ChainsToAcadDims.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "acadobjects/AcadFormatting.h"
#include "acadobjects/Angles.h"
#include "acadobjects/ConversionSupport.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/HandleRefs.h"
#include "acadobjects/XDataRecords.h"
#include "frame/AppReactors.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbArcDimension.h"
#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbRotatedDimension.h"
#include "host/db/AcDbText.h"
#include "host/ed/CommandLine.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

const UINT IDS_SELECT_CHAINS = 32899;
const UINT IDS_VALID_OBJECTS = 32881;
const UINT IDS_CHAINS_KEPT = 33402;
const UINT IDS_NOTHING_CONVERTIBLE = 33403;
const int kConversionBusy = 444;
const double kSame = 0.001;

// The block an entity made here goes into: the definition of the reference, else model space.
AcDbObjectId TargetBlock(AcDbBlockReference* reference, AcDbDatabase* db) {
  if (reference) return reference->blockTableRecord();
  return db ? db->modelSpaceId() : AcDbObjectId::kNull;
}

// Appends and closes every entity of the set; one that cannot be appended is deleted.
void AppendAll(AcDbObjectId blockId, AcDbVoidPtrArray& set) {
  for (int k = 0; k < set.length(); ++k) {
    AcDbEntity* entity = static_cast<AcDbEntity*>(set[k]);
    if (AppendTo(blockId, entity) == Acad::eOk)
      entity->close();
    else
      delete entity;
  }
  set.setLogicalLength(0);
}

// The texts of the chain that its dimensions do not carry: DrawDimTexts without the segments'
// own measurement lines, which the dimensions show. The segments' lines are looked up by text.
void ExtraTexts(QBdim& chain, AcDbVoidPtrArray& set) {
  std::multimap<std::wstring, AcGePoint3d> carried;
  for (int i = 1; i < chain.GetExtensions(); ++i) {
    AcGePoint3dArray points;
    CStringArray lines;
    chain.GetPointText(i, points, lines, nullptr, -1);
    if (lines.GetSize() > 0 && points.length() > 0) carried.emplace(lines[0].GetString(), points[0]);
  }
  AcDbVoidPtrArray drawn;
  chain.DrawDimTexts(nullptr, &drawn);
  for (int k = 0; k < drawn.length(); ++k) {
    AcDbEntity* entity = static_cast<AcDbEntity*>(drawn[k]);
    bool isCarried = false;
    if (const AcDbText* text = AcDbText::cast(entity)) {
      const auto range = carried.equal_range(text->textStringConst());
      for (auto it = range.first; it != range.second && !isCarried; ++it)
        isCarried = text->position().distanceTo(it->second) < kSame;
    }
    if (isCarried)
      delete entity;
    else
      set.append(entity);
  }
}

// The tick symbol of an extension as an arrowhead block, when it differs from the chain's own.
bool OwnSymbolBlock(QBdim& chain, int ext, CString& block) {
  const int type = chain.GetSymbolType(ext);
  if (type == qbgeom::ChainInt(chain, IND_I_LastType)) return false;
  block = ArrowheadForType(type, 0.0).block;
  return true;
}

double ExtensionLength(QBdim& chain, int ext) { return chain.GetPointExt1(ext).distanceTo(chain.GetPointDim(ext)); }
double ExtensionOffset(QBdim& chain, int ext) { return chain.GetPointInput(ext).distanceTo(chain.GetPointExt1(ext)); }

// What one dimension of the chain is made of.
struct Step {
  AcGePoint3d x1, x2, dimLine, text;
  double extLength = 0.0;  // the extension-line length on paper (the set's "ExtLineLength")
  bool firstOnly = false;  // only the first extension line is drawn by this dimension
  bool closing = false;    // the closing dimension of no length at the last extension
};

// A rotated dimension along the chain, or an arc dimension about an arc chain's centre.
std::unique_ptr<AcDbDimension> NewDimension(QBdim& chain, const Step& step, double rotation) {
  if (chain.IsDimArc()) {
    auto arc = std::make_unique<AcDbArcDimension>();
    arc->setCenterPoint(chain.m_arcPoints.length() > 3 ? chain.m_arcPoints[3] : AcGePoint3d());
    arc->setXLine1Point(step.x1);
    arc->setXLine2Point(step.x2);
    arc->setArcPoint(step.dimLine);
    return arc;
  }
  auto rotated = std::make_unique<AcDbRotatedDimension>();
  rotated->setRotation(rotation);
  rotated->setXLine1Point(step.x1);
  rotated->setXLine2Point(step.x2);
  rotated->setDimLinePoint(step.dimLine);
  return rotated;
}

}  // namespace

bool MakeAcadDims(QBdim* chain, AcDbBlockReference* reference) {
  if (!chain || !pGlobDimOptions) return false;
  // The chain is taken as it stands: regenerating it with the palette's settings first would
  // give it (and so the dimensions) options it did not have.
  AcDbDatabase* db = chain->database() ? chain->database() : CurDwg();
  const int n = chain->GetExtensions();
  if (n < 2) return false;
  CStringArray strings;
  strings.Copy(chain->arrayString);
  CUIntArray ints;
  ints.Copy(chain->arrayInt);
  CArray<double, double> reals;
  reals.Copy(chain->arrayDouble);
  const double units = qbgeom::ChainDouble(*chain, IND_D_AcadUnits);
  const double k = chain->GetScaleValue() / (units != 0.0 ? units : 0.001);
  const AcGeVector3d normal = chain->GetNormal();
  const double rotation = AcGeVector3d::kXAxis.angleTo(chain->m_vectorDim, AcGeVector3d::kZAxis);
  double t = 0.0;
  int side = 1;
  const int sign = chain->GetDirectionAngle(0, t, side);
  double r = 0.0;
  if (std::fabs(t + rotation) >= 0.001) {
    r = (sign < 0 ? kPi : 2.0 * kPi) - rotation + t;
    if (r >= 2.0 * kPi) r -= 2.0 * kPi;
  }
  const double f = reference ? reference->scaleFactors().sx : 1.0;
  const AcDbObjectId target = TargetBlock(reference, db);

  bool all = true;
  bool previousFirstOnly = false;
  CString previousHandle;
  for (int i = 1; i <= n; ++i) {
    Step step;
    if (i < n) {
      step.x1 = chain->GetPointInput(i - 1);
      step.x2 = chain->GetPointInput(i);
      step.dimLine = chain->GetPointDim(i);
      step.text = chain->arrayPoints[4 * i + 3];
      const double e1 = ExtensionLength(*chain, i - 1) * k;
      const double e2 = ExtensionLength(*chain, i) * k;
      step.extLength = e1;
      step.firstOnly = !chain->IsExtLineVisible(i) ||
                       std::fabs(ExtensionOffset(*chain, i - 1) - ExtensionOffset(*chain, i)) > kSame ||
                       std::fabs(e1 - e2) > kSame;
    } else {
      // The closing dimension shows only the last extension line, when it differs.
      if (!previousFirstOnly) break;
      step.closing = true;
      step.x1 = step.x2 = chain->GetPointInput(n - 1);
      step.dimLine = step.text = chain->GetPointDim(n - 1);
      step.extLength = ExtensionLength(*chain, n - 1) * k;
      step.firstOnly = true;
    }
    previousFirstOnly = step.firstOnly;
    reals.SetAtGrow(IND_D_ExtLineLength, step.extLength);

    std::unique_ptr<AcDbDimension> dim = NewDimension(*chain, step, rotation);
    dim->setDatabaseDefaults();
    dim->setTextRotation(0.0);
    dim->setNormal(normal);
    dim->setTextPosition(step.text);
    const bool atDefault = !step.closing && r == 0.0 && (chain->GetDimTextPos(i, 0) & ~8) == 0 &&
                           chain->IsTextAtDefaultPlace(i);
    if (atDefault || step.closing)
      dim->useDefaultTextPosition();
    else
      dim->useSetTextPosition();
    AcDbObjectId id;
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, target, AcDb::kForWrite);
    if (es == Acad::eOk) {
      es = block->appendAcDbEntity(id, dim.get());
      block->close();
    }
    if (es != Acad::eOk) {
      TraceMsgF(L"MakeAcadDims: a dimension could not be appended (%d)\n", static_cast<int>(es));
      all = false;
      break;
    }
    AcDbDimension* made = dim.release();
    made->setPropertiesFrom(chain);
    SetZenkoraObject(made, true);
    SetXDataArrays(made, XDATA_APP_DATA, &strings, &ints, &reals);
    SetDimStyleDD(db, made, strings, ints, reals, step.firstOnly);
    // The differences of single extensions come after the style, which sets every override anew.
    CString block1, block2;
    if (!chain->IsExtLineVisible(i - 1) && !step.closing) made->setDimVar(L"DIMSE1", zhost::DimVarValue::Int(1));
    if (step.closing && !chain->IsExtLineVisible(n - 1)) made->setDimVar(L"DIMSE1", zhost::DimVarValue::Int(1));
    if (OwnSymbolBlock(*chain, step.closing ? n - 1 : i - 1, block1))
      made->setDimVar(L"DIMBLK1", zhost::DimVarValue::String(block1.GetString()));
    if (!step.closing) {
      if (!chain->IsExtLineVisible(i)) made->setDimVar(L"DIMSE2", zhost::DimVarValue::Int(1));
      if (chain->HasLeader(i)) made->setDimVar(L"DIMTMOVE", zhost::DimVarValue::Int(1));
      if (OwnSymbolBlock(*chain, i, block2))
        made->setDimVar(L"DIMBLK2", zhost::DimVarValue::String(block2.GetString()));
    }
    if (step.closing) {
      SetXData(made, XDATA_APP_TEMP, previousHandle, 1);
      made->setDimensionText(L" ");
      made->setDimVar(L"DIMTMOVE", zhost::DimVarValue::Int(2));
    } else {
      const CString user = chain->GetUserText(i);
      if (!user.IsEmpty()) made->setDimensionText(StackedDimensionText(user));
    }
    if (reference) made->setDimVar(L"DIMTXT", zhost::DimVarValue::Real(made->dimVarReal(L"DIMTXT") * f));
    if (i == n - 1) previousHandle = EntityToHandle(made);
    made->recordGraphicsModified(true);
    made->close();
  }
  return all;
}

bool Zenkora2Acad(AcDbEntity* entity, AcDbBlockReference* reference, int& counter, bool explodeChains,
                  bool explodeMarks, bool readBlocks, int* failed) {
  if (!entity) return false;
  AcDbDatabase* db = entity->database() ? entity->database() : CurDwg();
  if (AcDbBlockReference* inner = AcDbBlockReference::cast(entity)) {
    if (!readBlocks) return false;
    AcDbObjectId blockId;
    AcDbObjectIdArray contents;
    if (!BlockContents(inner->objectId(), blockId, contents)) return false;
    for (int k = 0; k < contents.length(); ++k) {
      AcDbEntity* member = nullptr;
      if (acdbOpenObject(member, contents[k], AcDb::kForRead) != Acad::eOk) continue;
      Zenkora2Acad(member, inner, counter, explodeChains, explodeMarks, readBlocks, failed);
      member->close();
    }
    return false;
  }
  QBdim* chain = QBdim::cast(entity);
  const bool mark = entity->isKindOf(QBdimHeight::desc());
  if (!chain && !mark) return false;
  if (mark && !explodeMarks) return false;
  const AcDbObjectId target = TargetBlock(reference, db);
  AcDbVoidPtrArray made;
  const bool fullCircle = chain && chain->IsDimArc() && qbgeom::ChainInt(*chain, IND_I_ArcDimAsCircle) &&
                          chain->GetExtensions() <= 2 && chain->GetPointInput(0).isEqualTo(chain->GetPointInput(chain->GetExtensions() - 1));
  if (mark || explodeChains || fullCircle) {
    if (entity->explode(made) != Acad::eOk) return false;
  } else {
    if (!MakeAcadDims(chain, reference)) {
      if (failed) ++*failed;
      return false;
    }
    ExtraTexts(*chain, made);
  }
  ++counter;
  AppendAll(target, made);
  if (entity->isWriteEnabled() || entity->upgradeOpen() == Acad::eOk) entity->erase();
  return true;
}

int ConvertDimsZenkora2Acad(bool ask) {
  const CConvertSwitches s = CConvertSwitches::Read();
  AcDbDatabase* db = CurDwg();
  if (!db || !pGlobDimOptions) return 0;
  CDocLockScope lock(db);
  const int oldPause = bReactorPaused;
  bReactorPaused = 1;
  pGlobDimOptions->iBusyState = kConversionBusy;
  AcDbObjectIdArray ids;
  if (s.bAllDwg && WholeDrawingWanted(ask)) {
    ModelSpaceEntitiesOf(QBdim::desc(), ids);
    if (s.bExplodeHDim) ModelSpaceEntitiesOf(QBdimHeight::desc(), ids);
    if (s.bReadBlocks) ModelSpaceEntitiesOf(AcDbBlockReference::desc(), ids);
  } else {
    SelectByType(ids, GetResString(IDS_SELECT_CHAINS), s.bExplodeHDim ? L"QTRV_*" : L"QTRV_ZENKORA",
                 s.bReadBlocks ? L"INSERT" : nullptr);
  }
  int counter = 0;
  int failed = 0;
  for (int k = 0; k < ids.length(); ++k) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ids[k], AcDb::kForRead) != Acad::eOk || !entity) continue;
    Zenkora2Acad(entity, nullptr, counter, s.bExplodeDim, s.bExplodeHDim, s.bReadBlocks, &failed);
    entity->close();
  }
  if (counter == 0 && failed == 0) acutPrintf(GetResString(IDS_NOTHING_CONVERTIBLE));
  if (failed > 0) acutPrintf(GetResString(IDS_CHAINS_KEPT), failed);
  acutPrintf(GetResString(IDS_VALID_OBJECTS), counter);
  if (pGlobDimOptions) pGlobDimOptions->iBusyState = 0;
  bReactorPaused = oldPause;
  DwgRefresh();
  return counter;
}
