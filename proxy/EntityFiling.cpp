// The DWG filing pieces shared by chains and height marks.
#include "proxy/EntityFiling.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "frame/AppLifecycle.h"
#include "frame/AppVersion.h"
#include "settings/GlobDimOptions.h"

bool EntityFilingAllowed() { return pGlobDimOptions != nullptr && !IsAppUnloaded(); }

Adesk::Int16 FiledCount(INT_PTR size) { return static_cast<Adesk::Int16>(size); }

void WriteFiledString(AcDbDwgFiler* filer, const CString& text) {
  // A text is filed up to its first NUL; one without goes with its length, so the filer need not
  // measure it again.
  const std::wstring& value = text.str();
  if (!value.empty() && std::wmemchr(value.data(), L'\0', value.size())) {
    filer->writeString(value.c_str());
  } else {
    filer->writeString(value);
  }
}

bool ReadFiledString(AcDbDwgFiler* filer, CString& target) {
  // CString holds a std::wstring: the filer decodes into the string's own storage, so a text
  // costs no buffer handed out, copied and freed again.
  std::wstring& text = const_cast<std::wstring&>(target.str());
  if (filer->readString(text) != Acad::eOk) return false;
  // A text ends at its first NUL, as a C string handed out would.
  if (text.empty()) return true;
  if (const wchar_t* nul = std::wmemchr(text.data(), L'\0', text.size())) text.resize(nul - text.data());
  return true;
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
  const double* doubleData = doubles.GetData();
  for (int k = 0; k < doubleCount; ++k) filer->writeDouble(doubleData[k]);

  const Adesk::Int16 stringCount = FiledCount(strings.GetSize());
  filer->writeInt16(stringCount);
  const CString* stringData = strings.GetData();
  for (int k = 0; k < stringCount; ++k) WriteFiledString(filer, stringData[k]);

  const Adesk::Int16 intCount = FiledCount(ints.GetSize());
  filer->writeInt16(intCount);
  const UINT* intData = ints.GetData();
  for (int k = 0; k < intCount; ++k) {
    const UINT value = k == IND_I_AppVersion ? static_cast<UINT>(GetAppVersionNumber()) : intData[k];
    filer->writeUInt16(static_cast<Adesk::UInt16>(value));
  }
}

namespace {

// The global entries of one option array (none without a global set).
template <class T, class ARG>
struct GlobalOptions {
  const T* data = nullptr;
  INT_PTR count = 0;

  explicit GlobalOptions(const CArray<T, ARG>* values)
      : data(values ? values->GetData() : nullptr), count(values ? values->GetSize() : 0) {}
};

// Grows `values` in one step to hold the file's entries and the global ones; longer arrays stay.
template <class T, class ARG>
T* GrowOptions(CArray<T, ARG>& values, INT_PTR globalCount, int fileCount) {
  const INT_PTR size = std::max<INT_PTR>({values.GetSize(), globalCount, fileCount});
  if (size > values.GetSize()) values.SetSize(size);
  return values.GetData();
}

}  // namespace

void ReadOptionArrays(AcDbDwgFiler* filer, const ModeOptionSet* global, CArray<double, double>& doubles,
                      CStringArray& strings, CUIntArray& ints) {
  // Entry k is the file's where the file has one, else the global option's, else what it was.
  // Each array is sized once, and no text is copied only to be read over.
  const GlobalOptions<double, double> globalDoubles(global ? &global->arrayDouble : nullptr);
  const int doubleCount = ReadFiledCount(filer);
  double* doubleData = GrowOptions(doubles, globalDoubles.count, doubleCount);
  std::copy_n(globalDoubles.data, globalDoubles.count, doubleData);
  // A failed read leaves the value as it was.
  for (int k = 0; k < doubleCount; ++k) filer->readDouble(&doubleData[k]);

  const GlobalOptions<CString, const CString&> globalStrings(global ? &global->arrayString : nullptr);
  const int stringCount = ReadFiledCount(filer);
  CString* stringData = GrowOptions(strings, globalStrings.count, stringCount);
  for (int k = 0; k < stringCount; ++k) {
    if (!ReadFiledString(filer, stringData[k]) && k < globalStrings.count) stringData[k] = globalStrings.data[k];
  }
  for (INT_PTR k = stringCount; k < globalStrings.count; ++k) stringData[k] = globalStrings.data[k];

  const GlobalOptions<UINT, UINT> globalInts(global ? &global->arrayInt : nullptr);
  const int intCount = ReadFiledCount(filer);
  UINT* intData = GrowOptions(ints, globalInts.count, intCount);
  for (int k = 0; k < intCount; ++k) {
    // A failed read gives 0.
    Adesk::UInt16 value = 0;
    filer->readUInt16(&value);
    intData[k] = value;
  }
  for (INT_PTR k = intCount; k < globalInts.count; ++k) intData[k] = globalInts.data[k];
}
