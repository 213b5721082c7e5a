// The height mark's runtime class, construction, copying, guarded option access, display states,
// size conversions and its coordinate system.
#include "proxy/QBdimHeight.h"

#include "acadobjects/Messages.h"
#include "acadobjects/ServiceGuard.h"
#include "frame/AppVersion.h"
#include "frame/EntityClassRegistration.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHandle.h"
#include "host/db/AcDbOpenObject.h"
#include "proxy/EntityOptions.h"
#include "proxy/QBdimGeomOptions.h"
#include "proxy/QBdimHeightMessages.h"
#include "proxy/QBdimHeightServices.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "settings/LayerRules.h"
#include "ui/DlgMain.h"

namespace {
// Null until rxInit registers the class, so desc() and isA() return null before that.
AcRxClass* g_pQBdimHeightClass = nullptr;

// The factory handed to RegisterEntityClass.
AcRxObject* MakeQBdimHeight() { return new QBdimHeight; }

// The global height set, stamped with the running version (when the palette cannot hand over).
void CopyGlobalHeightOptions(QBdimHeight* mark) {
  // Without global options, the mark's arrays stay as they are.
  if (!pGlobDimOptions) return;
  const ModeOptionSet& set = pGlobDimOptions->heightSet;
  mark->arrayDouble.Copy(set.arrayDouble);
  mark->arrayString.Copy(set.arrayString);
  mark->arrayInt.Copy(set.arrayInt);
  // SetAtGrow lengthens the int array when it is shorter than the version slot.
  mark->arrayInt.SetAtGrow(IND_I_AppVersion, static_cast<UINT>(GetAppVersionNumber()));
}

// The two bits of value k in a display-state word: state 1, state 2.
const UINT kStateBits[3][2] = {{0, 0}, {0x1, 0x4}, {0x2, 0x8}};

}  // namespace

AcRxClass* QBdimHeight::desc() { return g_pQBdimHeightClass; }

AcRxClass* QBdimHeight::isA() const { return desc(); }

void QBdimHeight::rxInit() {
  // The current pointer is passed in, and the registered class is stored back.
  g_pQBdimHeightClass = RegisterEntityClass(g_pQBdimHeightClass, L"QBdimHeight", L"QTRV_DIM_HEIGHT", MakeQBdimHeight);
}

void QBdimHeight::rxUninit() { DeleteEntityClass(g_pQBdimHeightClass); }

QBdimHeight::QBdimHeight() {
  m_points.setLogicalLength(HDIM_POINT_COUNT);
  m_texts.SetSize(HDIM_TEXT_COUNT);
  // The axes stay zero until SetCoordSystem or CopyFrom sets them.
  for (AcGeVector3d& axis : m_xyzAxis) axis.set(0.0, 0.0, 0.0);
}

QBdimHeight::QBdimHeight(int plan, int kind, const AcGePoint3d& input, const AcGePoint3d& dim) : QBdimHeight() {
  m_bPlan = plan;
  m_iKind = kind;
  // A plan mark fills every point slot with the measured point, a section mark with the symbol
  // point; the measured point is then set explicitly.
  const AcGePoint3d& fill = plan ? input : dim;
  for (int k = 0; k < HDIM_POINT_COUNT; ++k) m_points[k] = fill;
  m_points[PT_INPUT] = input;
  // Options are loaded first, so the layer lookup and SetPointDim below see the palette's or the
  // global settings.
  Initialize(0);
  setDatabaseDefaults();
  // The layer comes from the string options only when there are any; a null layer id keeps the
  // database default.
  if (!arrayString.IsEmpty()) {
    const AcDbObjectId layer = GetLayerForObject(this, arrayString);
    if (!layer.isNull()) setLayer(layer);
  }
  // Values are reset and the text points are placed last, once the points and options are in
  // place.
  SetPointDim(dim, 0);
  m_dHeight1 = m_dHeight2 = 0.0;
  InitPointText(0);
}

void QBdimHeight::Initialize(int keepOptions) {
  m_vecNormal.set(0.0, 0.0, 1.0);
  // The palette is started once without being shown; if it still does not exist, the message is
  // shown.
  if (!dlgMyApp) StartApp(false);
  if (!dlgMyApp) ShowMessage(GetResString(IDS_HDIM_INIT_NO_PALETTE));
  if (keepOptions == 0) {
    bool taken = false;
    // Options come from the palette only when its window exists. Its current mode is switched to
    // the plan or section height mode for InitParameters and restored afterwards.
    if (dlgMyApp && dlgMyApp->GetSafeHwnd()) {
      const int mode = dlgMyApp->m_iCurrentMode;
      dlgMyApp->m_iCurrentMode = m_bPlan ? MODE_HEIGHT_PLAN : MODE_HEIGHT;
      int change = 0;
      taken = dlgMyApp->InitParameters(this, &change);
      // The transfer may have taken the palette down (no drawing left).
      if (dlgMyApp) dlgMyApp->m_iCurrentMode = mode;
    }
    // When the palette is missing or InitParameters returns false, the global height set is used
    // instead.
    if (!taken) CopyGlobalHeightOptions(this);
  }
  // A non-zero keepOptions skips only the options; the normal and the coordinate system are reset
  // either way.
  SetCoordSystem(0);
}

int QBdimHeight::CopyFrom(const QBdimHeight* src) {
  if (!src) return 0;
  // Initialize runs first, with this mark's own plan flag; the coordinate system, normal and
  // points it leaves are then replaced from src.
  Initialize(0);
  m_xyzOrigin = src->m_xyzOrigin;
  for (int k = 0; k < 3; ++k) m_xyzAxis[k] = src->m_xyzAxis[k];
  m_dRotation = src->m_dRotation;
  m_vectorDim = src->m_vectorDim;
  m_idTextStyle = src->m_idTextStyle;
  m_vecNormal = src->m_vecNormal;
  m_points.setLogicalLength(src->m_points.length());
  for (int k = 0; k < src->m_points.length(); ++k) m_points[k] = src->m_points[k];
  m_texts.SetSize(src->m_texts.GetSize());
  for (INT_PTR k = 0; k < src->m_texts.GetSize(); ++k) m_texts[k] = src->m_texts[k];
  m_iTextAlign = src->m_iTextAlign;
  // The plan flag is copied before CopyOptionsFrom, so that call's plan check always passes here.
  m_bPlan = src->m_bPlan;
  m_iKind = src->m_iKind;
  m_idBase = src->m_idBase;
  m_dHeight1 = src->m_dHeight1;
  m_dHeight2 = src->m_dHeight2;
  m_dSymbolSize = src->m_dSymbolSize;
  CopyOptionsFrom(src);
  // Layer and scale are then made uniform across the copy's group.
  ScaleOrLayerChanged();
  return 1;
}

int QBdimHeight::CopyOptionsFrom(const QBdimHeight* src) {
  if (!src || m_bPlan != src->m_bPlan) return 0;
  // SetAtGrow lengthens but never shortens, so entries past src's sizes keep this mark's values.
  for (INT_PTR k = 0; k < src->arrayDouble.GetSize(); ++k) arrayDouble.SetAtGrow(k, src->arrayDouble[k]);
  for (INT_PTR k = 0; k < src->arrayString.GetSize(); ++k) arrayString.SetAtGrow(k, src->arrayString[k]);
  for (INT_PTR k = 0; k < src->arrayInt.GetSize(); ++k) arrayInt.SetAtGrow(k, src->arrayInt[k]);
  m_vecNormal.set(0.0, 0.0, 1.0);
  // The text style is looked up by name in this mark's own database.
  m_idTextStyle = TextStyleIdByName(EntityDatabase(this), GetString(IND_S_TextStyle));
  setPropertiesFrom(src);
  return 1;
}

void QBdimHeight::SetBaseId(AcDbObjectId id) {
  assertWriteEnabled();
  m_idBase = id;
}

double QBdimHeight::GetHeight(int k) const {
  if (k == 1) return m_dHeight1;
  if (k == 2) return m_dHeight2;
  return 0.0;
}

void QBdimHeight::SetHeight(int k, double value) {
  if (k == 1) m_dHeight1 = value;
  // Any other k is ignored.
  if (k == 2) m_dHeight2 = value;
}

CString QBdimHeight::GetText(int slot) const {
  return slot >= 0 && slot < m_texts.GetSize() ? m_texts[slot] : CString();
}

int QBdimHeight::SetText(int slot, const wchar_t* text) {
  if (slot < 0) {
    TraceMsgF(L"\nQBdimHeight::SetText slot=%d ", slot);
    return 0;
  }
  // m_texts grows as needed, and a null text is stored as "".
  m_texts.SetAtGrow(slot, text ? text : L"");
  return 1;
}

AcGePoint3d QBdimHeight::GetPoint(int slot) const {
  return slot >= 0 && slot < m_points.length() ? m_points[slot] : AcGePoint3d::kOrigin;
}

int QBdimHeight::GetInt(int index) const {
  return index >= 0 && index < arrayInt.GetSize() ? static_cast<int>(arrayInt[index]) : 0;
}

void QBdimHeight::SetInt(int index, int value) {
  // Unlike SetText, an index past the end is not written; the array never grows here.
  if (index >= 0 && index < arrayInt.GetSize()) arrayInt[index] = static_cast<UINT>(value);
}

double QBdimHeight::GetDouble(int index) const {
  return index >= 0 && index < arrayDouble.GetSize() ? arrayDouble[index] : 0.0;
}

CString QBdimHeight::GetString(int index) const {
  return index >= 0 && index < arrayString.GetSize() ? arrayString[index] : CString();
}

void QBdimHeight::SetString(int index, const wchar_t* text) {
  if (index >= 0 && index < arrayString.GetSize()) arrayString[index] = text ? text : L"";
}

int QBdimHeight::GetSymbolType() const { return GetInt(IND_I_LastType); }

bool QBdimHeight::IsTipUpType() const {
  const int type = GetSymbolType();
  // Plan marks are never tip-up.
  return !m_bPlan && type >= 4 && type <= 6;
}

bool QBdimHeight::IsValue2Shown() const { return ValueState(static_cast<UINT>(GetInt(IND_I_Format)), 2) != 0; }

bool QBdimHeight::IsMCm() const { return GetString(IND_S_Measure).CompareNoCase(L"m/cm") == 0; }

void QBdimHeight::RecordGraphicsChange() {
  if (isWriteEnabled()) recordGraphicsModified();
}

CString QBdimHeight::OwnHandleText() const {
  if (objectId().isNull()) return CString();
  // The handle text is read into a 32-character buffer, and trailing blanks are trimmed.
  ACHAR buffer[32] = {0};
  objectId().handle().getIntoAsciiBuffer(buffer, sizeof(buffer) / sizeof(buffer[0]));
  CString text(buffer);
  text.TrimRight();
  return text;
}

int QBdimHeight::ValueState(UINT word, int k) {
  if (k == 0) {
    const int first = ValueState(word, 1);
    return first != 0 ? first : ValueState(word, 2);
  }
  if (k != 1 && k != 2) return 0;
  // The state 2 bit is tested first. Word 0x6 gives value 1 state 2 and value 2 state 1, so k 0
  // yields 2.
  if (word & kStateBits[k][1]) return 2;
  if (word & kStateBits[k][0]) return 1;
  return 0;
}

UINT QBdimHeight::SetValueState(int state, int k, UINT word) {
  if (k != 1 && k != 2) return word;
  // SetValueState(2, 1, 0x3) clears 0x1 and 0x4, leaving 0x2, then sets 0x4 for 0x6. Any state
  // other than 1 or 2 leaves both bits clear.
  word &= ~(kStateBits[k][0] | kStateBits[k][1]);
  if (state == 1) word |= kStateBits[k][0];
  if (state == 2) word |= kStateBits[k][1];
  return word;
}

double QBdimHeight::GetScaleValue() { return OptionScaleValue(arrayDouble, arrayString, EntityDatabase(this)); }

double QBdimHeight::ScaledSize(double x) { return OptionScaledSize(arrayDouble, arrayString, EntityDatabase(this), x); }

double QBdimHeight::TextPercentSize(int i) {
  if (!pGlobDimOptions) return 0.0;
  // A global value wins over the mark's own. TextHeight 50 with 60 percent gives 50 / 10 × 60 /
  // 100 = 3 millimetres on paper before ScaledSize. Without global options, the result is 0 even
  // when the mark has its own percent.
  double percent = qbgeom::GlobalHeightDouble(i);
  if (percent == 0.0) percent = GetDouble(i);
  if (percent == 0.0) return 0.0;
  return ScaledSize(TextHeightTenths() / 10.0 * percent / 100.0);
}

double QBdimHeight::TextHeightSize() { return ScaledSize(TextHeightTenths() / 10.0); }

double QBdimHeight::TextHeightTenths() {
  // A size query writes the repaired 50 into the options. The index is used unchecked, so
  // arrayDouble must reach IND_D_TextHeight.
  if (arrayDouble[IND_D_TextHeight] == 0.0) arrayDouble[IND_D_TextHeight] = 50.0;
  return arrayDouble[IND_D_TextHeight];
}

AcGeMatrix3d QBdimHeight::CoordSystem() const {
  AcGeMatrix3d mat;
  // Maps local coordinates to world ones from the origin and the three axes.
  mat.setCoordSystem(m_xyzOrigin, m_xyzAxis[0], m_xyzAxis[1], m_xyzAxis[2]);
  return mat;
}

AcGePoint3d QBdimHeight::ToLocal(const AcGePoint3d& p) const {
  AcGePoint3d local = p;
  return local.transformBy(CoordSystem().inverse());
}

AcGeVector3d QBdimHeight::ToLocal(const AcGeVector3d& v) const {
  AcGeVector3d local = v;
  return local.transformBy(CoordSystem().inverse());
}

AcGeVector3d QBdimHeight::ToWorld(const AcGeVector3d& v) const {
  AcGeVector3d world = v;
  // Only the rotation part acts on a vector; for orthonormal axes, that part of the inverse
  // transpose equals the rotation of CoordSystem.
  return world.transformBy(CoordSystem().inverse().transpose());
}

AcGePoint3d QBdimHeight::ToWorld(const AcGePoint3d& p) const {
  AcGePoint3d world = p;
  return world.transformBy(CoordSystem());
}

Acad::ErrorStatus QBdimHeight::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const {
  // pEnt is nulled first and set only once the copy has been built from this mark and transformed.
  pEnt = nullptr;
  return GuardedService(L"QBdimHeight::getTransformedCopy", Acad::eInvalidInput, [&] {
    QBdimHeight* copy = new QBdimHeight;
    copy->CopyFrom(this);
    copy->transformBy(xform);
    pEnt = copy;
    return Acad::eOk;
  });
}

// Erase notifications are ignored.
void QBdimHeight::erased(const AcDbObject*, Adesk::Boolean) {}

QBdimHeight* ObjectId2QBdimHeight(AcDbObjectId id) {
  if (!id.isValid()) return nullptr;
  AcDbObject* object = nullptr;
  // A height mark is returned still open for read, and the caller must close it; any other object
  // is closed and null is returned.
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk || !object) return nullptr;
  if (object->isKindOf(QBdimHeight::desc())) return static_cast<QBdimHeight*>(object);
  object->close();
  return nullptr;
}
