// The DWG filing pieces shared by chains and height marks.
#include "proxy/EntityFiling.h"

#include "frame/AppLifecycle.h"
#include "frame/AppVersion.h"
#include "host/rx/ads.h"
#include "settings/GlobDimOptions.h"

bool EntityFilingAllowed() { return pGlobDimOptions != nullptr && !IsAppUnloaded(); }

Adesk::Int16 FiledCount(INT_PTR size) { return static_cast<Adesk::Int16>(size); }

void WriteFiledString(AcDbDwgFiler* filer, const CString& text) { filer->writeString(text.GetString()); }

void ReadFiledString(AcDbDwgFiler* filer, CString& target) {
  ACHAR* text = nullptr;
  if (filer->readString(&text) == Acad::eOk && text) target = text;
  if (text) acutDelString(text);
}

Adesk::Int16 ReadFiledInt16(AcDbDwgFiler* filer) {
  Adesk::Int16 value = 0;
  filer->readInt16(&value);
  return value;
}

int ReadFiledCount(AcDbDwgFiler* filer) {
  const Adesk::Int16 count = ReadFiledInt16(filer);
  return count > 0 ? count : 0;
}

void RepairFiledAxes(AcGeVector3d axes[3]) {
  const bool degenerate = axes[0].length() == 0.0 || axes[1].length() == 0.0 || axes[2].length() == 0.0;
  if (!degenerate) return;
  axes[0] = AcGeVector3d::kXAxis;
  axes[1] = AcGeVector3d::kYAxis;
  axes[2] = AcGeVector3d::kZAxis;
}

void WriteOptionArrays(AcDbDwgFiler* filer, const CArray<double, double>& doubles, const CStringArray& strings,
                       const CUIntArray& ints) {
  const Adesk::Int16 doubleCount = FiledCount(doubles.GetSize());
  filer->writeInt16(doubleCount);
  for (int k = 0; k < doubleCount; ++k) filer->writeDouble(doubles[k]);

  const Adesk::Int16 stringCount = FiledCount(strings.GetSize());
  filer->writeInt16(stringCount);
  for (int k = 0; k < stringCount; ++k) WriteFiledString(filer, strings[k]);

  const Adesk::Int16 intCount = FiledCount(ints.GetSize());
  filer->writeInt16(intCount);
  for (int k = 0; k < intCount; ++k) {
    const UINT value = k == IND_I_AppVersion ? static_cast<UINT>(GetAppVersionNumber()) : ints[k];
    filer->writeUInt16(static_cast<Adesk::UInt16>(value));
  }
}

void ReadOptionArrays(AcDbDwgFiler* filer, const ModeOptionSet* global, CArray<double, double>& doubles,
                      CStringArray& strings, CUIntArray& ints) {
  // What the file does not carry keeps the global options.
  if (global) {
    for (INT_PTR k = 0; k < global->arrayDouble.GetSize(); ++k) doubles.SetAtGrow(k, global->arrayDouble[k]);
    for (INT_PTR k = 0; k < global->arrayString.GetSize(); ++k) strings.SetAtGrow(k, global->arrayString[k]);
    for (INT_PTR k = 0; k < global->arrayInt.GetSize(); ++k) ints.SetAtGrow(k, global->arrayInt[k]);
  }
  const int doubleCount = ReadFiledCount(filer);
  for (int k = 0; k < doubleCount; ++k) {
    double value = k < doubles.GetSize() ? doubles[k] : 0.0;
    filer->readDouble(&value);
    doubles.SetAtGrow(k, value);
  }
  const int stringCount = ReadFiledCount(filer);
  for (int k = 0; k < stringCount; ++k) {
    if (k >= strings.GetSize()) strings.SetAtGrow(k, CString());
    ReadFiledString(filer, strings[k]);
  }
  const int intCount = ReadFiledCount(filer);
  for (int k = 0; k < intCount; ++k) {
    Adesk::UInt16 value = 0;
    filer->readUInt16(&value);
    ints.SetAtGrow(k, value);
  }
}
