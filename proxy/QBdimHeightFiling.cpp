// DWG and DXF filing of the height mark. The construction points are filed twice (slots 1, 4, 5,
// 2, 3 again after the coordinate system; the second copy wins on reading). A format newer than
// this program's is left to the host as a proxy.
#include "acadobjects/ServiceGuard.h"
#include "host/db/AcDbDwgFiler.h"
#include "host/db/AcDbDxfFiler.h"
#include "host/ge/AcGeContext.h"
#include "host/mfc/Exceptions.h"
#include "proxy/EntityFiling.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

// The slots of the second point block, in filed order.
const int kRepeatedSlots[] = {PT_DIM, PT_TEXT1, PT_TEXT2, PT_EXT1, PT_EXT2};
// Three zero Int16 values close the DWG record; dwgInFields reads them and drops them.
const int kReservedValues = 3;
// Marks written before this version kept one underline switch for section and plan values.
const int kFirstVersionWithPlanUnderline = 2019;

}  // namespace

// The write order here must match dwgInFields field for field, because the reader has no tags.
Acad::ErrorStatus QBdimHeight::dwgOutFields(AcDbDwgFiler* filer) const {
  return GuardedService(L"QBdimHeight::dwgOutFields", Acad::eFilerError, [&] {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    if (!EntityFilingAllowed()) return Acad::eInvalidInput;
    // Marks with any empty option array are not filed.
    if (arrayInt.IsEmpty() || arrayDouble.IsEmpty() || arrayString.IsEmpty()) return Acad::eInvalidInput;
    // A copy made by the host records its own new handle, not its source's.
    const CString handle = OwnHandleText();
    if (arrayString.GetSize() <= IND_S_HDimOwnHandle || arrayString[IND_S_HDimOwnHandle] != handle) {
      // SetAtGrow lengthens the string array when it is too short, so the handle slot exists after
      // any successful write.
      const_cast<CStringArray&>(arrayString).SetAtGrow(IND_S_HDimOwnHandle, handle);
    }

    // The version comes first, so the reader can decline a newer format before changing any
    // member.
    filer->writeInt16(static_cast<Adesk::Int16>(QBDIMHEIGHT_FILING_VERSION));
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_bPlan));
    // Only as many points as the count written here are filed.
    const Adesk::Int16 points = FiledCount(m_points.length());
    filer->writeInt16(points);
    for (int k = 0; k < points; ++k) filer->writePoint3d(m_points[k]);
    filer->writeInt16(static_cast<Adesk::Int16>(m_iKind));
    WriteOptionArrays(filer, arrayDouble, arrayString, arrayInt);
    filer->writeHardPointerId(AcDbHardPointerId(m_idBase));
    for (double value : {m_dHeight1, m_dHeight2, m_dSymbolSize, m_dRotation}) filer->writeDouble(value);
    filer->writeVector3d(m_vectorDim);
    filer->writePoint3d(m_xyzOrigin);
    for (const AcGeVector3d& axis : m_xyzAxis) filer->writeVector3d(axis);
    // These five points come from GetPoint rather than m_points directly.
    for (int slot : kRepeatedSlots) filer->writePoint3d(GetPoint(slot));
    filer->writeInt16(static_cast<Adesk::Int16>(m_iTextAlign));
    const Adesk::Int16 texts = FiledCount(m_texts.GetSize());
    filer->writeInt16(texts);
    for (int k = 0; k < texts; ++k) WriteFiledString(filer, m_texts[k]);
    filer->writeVector3d(m_vecNormal);
    filer->writeHardPointerId(AcDbHardPointerId(m_idTextStyle));
    // Keeps the record the same length as the reader expects.
    for (int k = 0; k < kReservedValues; ++k) filer->writeInt16(0);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus QBdimHeight::dwgInFields(AcDbDwgFiler* filer) {
  return GuardedService(L"QBdimHeight::dwgInFields", Acad::eFilerError, [&] {
    assertWriteEnabled();
    // Global options are needed because ReadOptionArrays takes the height set from them.
    if (!pGlobDimOptions) return Acad::eInvalidInput;
    const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    const int version = ReadFiledInt16(filer);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // The version check comes before any member is changed.
    if (version > QBDIMHEIGHT_FILING_VERSION) return Acad::eMakeMeProxy;

    Adesk::UInt16 plan = 0;
    filer->readUInt16(&plan);
    m_bPlan = plan;
    const int points = ReadFiledCount(filer);
    // Points beyond the filed count, up to HDIM_POINT_COUNT, are set to the origin, so every slot
    // index used later exists. Extra filed points are kept.
    m_points.setLogicalLength(points);
    for (int k = 0; k < points; ++k) filer->readPoint3d(&m_points[k]);
    if (points < HDIM_POINT_COUNT) {
      m_points.setLogicalLength(HDIM_POINT_COUNT);
      for (int k = points; k < HDIM_POINT_COUNT; ++k) m_points[k] = AcGePoint3d::kOrigin;
    }
    m_iKind = ReadFiledInt16(filer);

    // The arrays are cleared first, so no value from the previous state survives the read.
    arrayDouble.RemoveAll();
    arrayString.RemoveAll();
    arrayInt.RemoveAll();
    ReadOptionArrays(filer, &pGlobDimOptions->heightSet, arrayDouble, arrayString, arrayInt);
    // For example, a mark of app version 2018 with section underline 1 also gets plan underline 1.
    if (GetInt(IND_I_AppVersion) < kFirstVersionWithPlanUnderline) {
      SetInt(IND_I_HPDimTextUnderline, GetInt(IND_I_HDimTextUnderline));
    }

    AcDbHardPointerId base;
    filer->readHardPointerId(&base);
    m_idBase = base;
    for (double* value : {&m_dHeight1, &m_dHeight2, &m_dSymbolSize, &m_dRotation}) filer->readDouble(value);
    filer->readVector3d(&m_vectorDim);
    // A zero direction falls back to the world x axis, so later rotations and normalisations have
    // a length to work with.
    if (m_vectorDim.length() == 0.0) m_vectorDim = AcGeVector3d::kXAxis;
    filer->readPoint3d(&m_xyzOrigin);
    for (AcGeVector3d& axis : m_xyzAxis) filer->readVector3d(&axis);
    RepairFiledAxes(m_xyzAxis);
    // These reads overwrite the same five slots read with the first point block.
    for (int slot : kRepeatedSlots) filer->readPoint3d(&m_points[slot]);

    m_iTextAlign = ReadFiledInt16(filer);
    const int texts = ReadFiledCount(filer);
    m_texts.RemoveAll();
    m_texts.SetSize(texts < HDIM_POINT_COUNT ? HDIM_TEXT_COUNT : texts);
    for (int k = 0; k < texts; ++k) ReadFiledString(filer, m_texts[k]);

    filer->readVector3d(&m_vecNormal);
    AcDbHardPointerId textStyle;
    filer->readHardPointerId(&textStyle);
    m_idTextStyle = textStyle;
    // The reserved values are read only to keep the filer in step.
    for (int k = 0; k < kReservedValues; ++k) ReadFiledInt16(filer);
    // The filer status is checked once, after all reads. A failure anywhere above surfaces here,
    // before the fix-ups run.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();

    // A version 1 mark with measure "m" is rewritten to "m/cm", compared without regard to case.
    if (version == 1 && GetString(IND_S_Measure).CompareNoCase(L"m") == 0) SetString(IND_S_Measure, L"m/cm");
    // Plan marks never have an extension line, and their measured point is forced onto the symbol
    // point.
    if (m_bPlan) {
      SetInt(IND_I_ExtLine, 0);
      if (!m_points[PT_INPUT].isEqualTo(m_points[PT_DIM], AcGeContext::gTol)) m_points[PT_INPUT] = m_points[PT_DIM];
    }
    return Acad::eOk;
  });
}

// Through DXF only the entity part travels: a mark keeps none of its own data there.
Acad::ErrorStatus QBdimHeight::dxfOutFields(AcDbDxfFiler* filer) const {
  return GuardedService(L"QBdimHeight::dxfOutFields", Acad::eFilerError, [&] {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    return es != Acad::eOk ? es : filer->filerStatus();
  });
}

// Only the entity's common data is read; the mark's own members are left unchanged.
Acad::ErrorStatus QBdimHeight::dxfInFields(AcDbDxfFiler* filer) {
  return GuardedService(L"QBdimHeight::dxfInFields", Acad::eFilerError, [&] {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    return es != Acad::eOk ? es : filer->filerStatus();
  });
}

Acad::ErrorStatus QBdimHeight::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) {
  // The mark records no partial undo of its own.
  if (classObj == QBdimHeight::desc()) return Acad::eOk;
  // Undo records of other classes, such as the entity base, go to AcDbEntity.
  return GuardedService(L"QBdimHeight::applyPartialUndo", Acad::eInvalidInput,
                        [&] { return AcDbEntity::applyPartialUndo(undoFiler, classObj); });
}
