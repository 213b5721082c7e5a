// DWG and DXF filing of the chain dimension. Counts are signed 16-bit numbers, integers are
// filed with their low 16 bits, and the program version is stamped into int option 13 on the
// way out. A format newer than this program's is left to the host as a proxy.
#include "proxy/QBdim.h"

#include <exception>

#include "host/db/AcDbDwgFiler.h"
#include "host/db/AcDbDxfFiler.h"
#include "proxy/EntityFiling.h"
#include "host/mfc/Exceptions.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

// Versions 1 and 2 lack the coordinate system, version 1 also the dimension direction.
const int kFirstVersionWithDirection = 2;
const int kFirstVersionWithCoordSystem = 3;
// Version 3 chains depend on their arc object; without it they stay proxies.
const int kVersionNeedingArcObject = 3;
const int kArcPointCount = 7;

void WriteAppendingText(AcDbDwgFiler* filer, const AppendingText* record) {
  filer->writeInt16(record->iExt);
  filer->writePoint3d(record->ptPosition);
  filer->writeInt16(static_cast<Adesk::Int16>(record->iPosition));
  WriteFiledString(filer, record->strText);
  filer->writeDouble(record->dValue);
  filer->writeInt16(record->iMode);
  WriteFiledString(filer, record->strExtra);
}

AppendingText* ReadAppendingText(AcDbDwgFiler* filer) {
  AppendingText* record = new AppendingText;
  record->iExt = ReadFiledInt16(filer);
  filer->readPoint3d(&record->ptPosition);
  record->iPosition = ReadFiledInt16(filer);
  ReadFiledString(filer, record->strText);
  filer->readDouble(&record->dValue);
  record->iMode = ReadFiledInt16(filer);
  ReadFiledString(filer, record->strExtra);
  return record;
}

}  // namespace

Acad::ErrorStatus QBdim::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  if (!EntityFilingAllowed()) return Acad::eInvalidInput;
  if (arrayInt.IsEmpty() || arrayDouble.IsEmpty() || arrayString.IsEmpty()) return Acad::eInvalidInput;
  try {
    const int n = GetExtensions();
    filer->writeInt16(static_cast<Adesk::Int16>(QBDIM_FILING_VERSION));
    filer->writeInt16(static_cast<Adesk::Int16>(m_dimType));
    filer->writePoint3d(m_xyzOrigin);
    for (const AcGeVector3d& axis : m_xyzAxis) filer->writeVector3d(axis);
    filer->writeDouble(m_dRotation);
    filer->writeVector3d(m_vectorDim);

    const Adesk::Int16 points = FiledCount(arrayPoints.length());
    filer->writeInt16(points);
    for (int k = 0; k < points; ++k) filer->writePoint3d(arrayPoints[k]);

    if (arrayText.GetSize() != n) TraceMsgF(L"\nQBdim out: %d texts for %d extensions ", static_cast<int>(arrayText.GetSize()), n);
    const Adesk::Int16 texts = FiledCount(arrayText.GetSize());
    filer->writeInt16(texts);
    for (int k = 0; k < texts; ++k) WriteFiledString(filer, arrayText[k]);

    WriteOptionArrays(filer, arrayDouble, arrayString, arrayInt);

    filer->writeVector3d(m_vecNormal);
    filer->writeHardPointerId(AcDbHardPointerId(m_idTextStyle));

    const Adesk::Int16 appended = FiledCount(AppendTextList.GetSize());
    filer->writeInt16(appended);
    for (int k = 0; k < appended; ++k) WriteAppendingText(filer, AppendingTextAt(k));

    if (IsDimArc()) {
      // One more than the points, so that a present arc block never counts 0.
      filer->writeInt16(FiledCount(m_arcPoints.length() + 1));
      filer->writeHardPointerId(AcDbHardPointerId(m_arcObjectId));
      filer->writeUInt16(static_cast<Adesk::UInt16>(m_arcSubent));
      for (int k = 0; k < m_arcPoints.length(); ++k) filer->writePoint3d(m_arcPoints[k]);
      const Adesk::Int16 params = FiledCount(arrayParam.GetSize());
      filer->writeInt16(params);
      for (int k = 0; k < params; ++k) filer->writeDouble(arrayParam[k]);
    } else {
      filer->writeInt16(0);
      filer->writeInt16(0);
    }

    // A flag array out of step with the extensions cannot be matched to them any more.
    if (arrayExtFlags.GetSize() != n) {
      CUIntArray& flags = const_cast<CUIntArray&>(arrayExtFlags);
      flags.RemoveAll();
      flags.SetSize(n);
    }
    const Adesk::Int16 flagCount = FiledCount(arrayExtFlags.GetSize());
    filer->writeInt16(flagCount);
    if (flagCount != 0) {
      for (int k = 0; k < flagCount; ++k) filer->writeInt16(static_cast<Adesk::Int16>(arrayExtFlags[k]));
      filer->writeInt16(0);
    }
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\nQBdim out: exception ");
    es = Acad::eFilerError;
  } catch (const std::exception&) {
    TraceMsg(L"\nQBdim out: exception ");
    es = Acad::eFilerError;
  }
  TraceMsg(L" - out STOP");
  // A write the filer refused is reported, not passed off as done.
  if (es == Acad::eOk) es = filer->filerStatus();
  return es;
}

Acad::ErrorStatus QBdim::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  if (!EntityFilingAllowed()) return Acad::eInvalidInput;

  const int version = ReadFiledInt16(filer);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (version > QBDIM_FILING_VERSION) return Acad::eMakeMeProxy;

  m_dimType = ReadFiledInt16(filer);
  if (version >= kFirstVersionWithCoordSystem) {
    filer->readPoint3d(&m_xyzOrigin);
    for (AcGeVector3d& axis : m_xyzAxis) filer->readVector3d(&axis);
  } else {
    m_xyzOrigin = AcGePoint3d::kOrigin;
    m_xyzAxis[0] = AcGeVector3d::kXAxis;
    m_xyzAxis[1] = AcGeVector3d::kYAxis;
    m_xyzAxis[2] = AcGeVector3d::kZAxis;
  }
  RepairFiledAxes(m_xyzAxis);
  filer->readDouble(&m_dRotation);
  if (version >= kFirstVersionWithDirection) {
    filer->readVector3d(&m_vectorDim);
  } else {
    m_vectorDim = AcGeVector3d::kXAxis;
  }
  if (m_vectorDim.length() == 0.0) m_vectorDim = AcGeVector3d::kXAxis;

  const int points = ReadFiledCount(filer);
  arrayPoints.setLogicalLength(points);
  for (int k = 0; k < points; ++k) filer->readPoint3d(&arrayPoints[k]);

  const int texts = ReadFiledCount(filer);
  arrayText.RemoveAll();
  arrayText.SetSize(texts);
  for (int k = 0; k < texts; ++k) ReadFiledString(filer, arrayText[k]);

  // What the file does not carry keeps the current global chain options.
  ReadOptionArrays(filer, pGlobDimOptions ? &pGlobDimOptions->dimSet : nullptr, arrayDouble, arrayString, arrayInt);

  filer->readVector3d(&m_vecNormal);
  AcDbHardPointerId textStyle;
  filer->readHardPointerId(&textStyle);
  m_idTextStyle = textStyle;

  // Re-reading (undo) replaces the records; duplicates in the file merge into the first one.
  for (INT_PTR k = 0; k < AppendTextList.GetSize(); ++k) delete AppendTextList[k];
  AppendTextList.RemoveAll();
  const int appended = ReadFiledCount(filer);
  for (int k = 0; k < appended; ++k) {
    AppendingText* record = ReadAppendingText(filer);
    AppendingText* found = nullptr;
    if (GetAppendingText(record->iExt, found) >= 0) {
      record->CopyTo(found);
      delete record;
    } else {
      AppendTextList.Add(record);
    }
  }

  const int arcCount = ReadFiledInt16(filer);
  m_arcObjectId = AcDbObjectId::kNull;
  m_arcPoints.setLogicalLength(0);
  if (arcCount != 0) {
    AcDbHardPointerId arcId;
    filer->readHardPointerId(&arcId);
    Adesk::UInt16 subent = 0;
    filer->readUInt16(&subent);
    m_arcSubent = subent;
    // While a drawing file is read, the arc may come later in the file: its slot exists but
    // holds no object yet.
    bool pending = filer->filerType() == AcDb::kFileFiler && !arcId.isNull() && !arcId.isValid();
    if ((arcId.isValid() && !arcId.isErased()) || pending) m_arcObjectId = arcId;
    const int arcPoints = arcCount > 1 ? arcCount - 1 : 0;
    m_arcPoints.setLogicalLength(arcPoints);
    for (int k = 0; k < arcPoints; ++k) filer->readPoint3d(&m_arcPoints[k]);
  }
  if (IsDimArc() && m_arcPoints.length() < kArcPointCount) m_arcPoints.setLogicalLength(kArcPointCount);
  Acad::ErrorStatus result = Acad::eOk;
  if (IsDimArc() && m_arcObjectId.isNull() && version == kVersionNeedingArcObject) result = Acad::eMakeMeProxy;

  const int params = ReadFiledCount(filer);
  arrayParam.RemoveAll();
  arrayParam.SetSize(params);
  for (int k = 0; k < params; ++k) filer->readDouble(&arrayParam[k]);

  // Nothing below may act on half-read data.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();

  const int n = GetExtensions();
  if (arrayText.GetSize() != n) arrayText.SetSize(n);
  if (n == 0) {
    TraceMsg(L"\nQBdim in: no extensions ");
    return Acad::eMakeMeProxy;
  }

  const int flagCount = ReadFiledInt16(filer);
  arrayExtFlags.RemoveAll();
  arrayExtFlags.SetSize(n);
  if (flagCount != 0) {
    for (int k = 0; k < flagCount; ++k) {
      Adesk::Int16 value = 0;
      filer->readInt16(&value);
      arrayExtFlags.SetAtGrow(k, static_cast<Adesk::UInt16>(value));
    }
    if (flagCount != n) {
      arrayExtFlags.RemoveAll();
      arrayExtFlags.SetSize(n);
    }
    ReadFiledInt16(filer);
  }

  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();

  // After the flags, so that re-sorting moves them together with their extensions.
  if (IsDimArc()) {
    if (arrayParam.GetSize() != n) MakeParamArray();
    if (arrayInt.GetSize() > IND_I_AppVersion && arrayInt[IND_I_AppVersion] == 0) RearrangeExtensions(0);
  }
  return result;
}

Acad::ErrorStatus QBdim::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return filer->filerStatus();
}

Acad::ErrorStatus QBdim::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  return filer->filerStatus();
}

Acad::ErrorStatus QBdim::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) {
  TraceMsg(L"\nQBdim applyPartialUndo start ");
  Acad::ErrorStatus es = AcDbEntity::applyPartialUndo(undoFiler, classObj);
  TraceMsg(L"\nQBdim applyPartialUndo stop ");
  return es;
}

Acad::ErrorStatus QBdim::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  (void)plane;
  (void)planarity;
  return Acad::eNotApplicable;
}
