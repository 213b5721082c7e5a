// Straight chains for the benchmarks: n extensions 125 units apart on the line y = 10 k, their
// segment texts formatted, every third extension with a leader, and one appended text; and a
// chain of n segments of 1 m.
#pragma once

#include "host/win/WideFormat.h"
#include "proxy/AppendingText.h"
#include "proxy/QBdim.h"

namespace zkbench {

inline QBdim* MakeBenchChain(int k, int extensions, const wchar_t* appended) {
  QBdim* chain = new QBdim;
  chain->Initialize(0);
  chain->m_xyzAxis[0] = AcGeVector3d::kXAxis;
  chain->m_xyzAxis[1] = AcGeVector3d::kYAxis;
  chain->m_xyzAxis[2] = AcGeVector3d::kZAxis;
  chain->m_vectorDim = AcGeVector3d::kXAxis;
  const double y = k * 10.0;
  for (int e = 0; e < extensions; ++e) {
    const double x = e * 125.0;
    chain->arrayPoints.append(AcGePoint3d(x, y, 0));
    chain->arrayPoints.append(AcGePoint3d(x, y + 1, 0));
    chain->arrayPoints.append(AcGePoint3d(x, y + 5, 0));
    chain->arrayPoints.append(AcGePoint3d(x - 62.5, y + 5, 0));
    chain->arrayText.Add(e == 0 ? CString() : CString(zhost::FormatWide(L"1,25#%d@@@cm", e % 16)));
    chain->arrayExtFlags.Add(e % 3 == 0 ? EXTFLAG_LEADER : 0);
  }
  AppendingText* text = new AppendingText;
  text->iExt = 2;
  text->strText = appended;
  chain->AppendTextList.Add(text);
  return chain;
}

// A horizontal chain of `segments` segments of 1 m, points added in order, texts formatted and
// placed (the option object must exist).
inline QBdim* MakeSegmentChain(int segments) {
  QBdim* chain = new QBdim(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1.5, 0), DIMTYPE_HORIZONTAL,
                           nullptr, AcDbObjectId(), 0, nullptr);
  for (int k = 2; k <= segments; ++k) chain->AddPointInput(AcGePoint3d(k, 0, 0), 0);
  for (int i = 1; i < chain->GetExtensions(); ++i) {
    chain->RefreshDimText(i);
    chain->PlaceText(i);
  }
  return chain;
}

}  // namespace zkbench
