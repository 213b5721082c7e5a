// A height mark built as the creation builds it but without the palette, for tests and
// benchmarks: the given height option set copied into the mark, the symbol point and the texts
// placed. Only programs that link the add-on's objects may use it.
#pragma once

#include "host/ge/AcGePoint3d.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"

namespace zktest {

// A new mark (not in a drawing): plan non-zero for a plan mark, kind HDIM_KIND_BASE for a group
// base; input is the measured point, dim the symbol point.
inline QBdimHeight* NewHeightMark(const ModeOptionSet& heightSet, int plan, int kind, const AcGePoint3d& input,
                                  const AcGePoint3d& dim) {
  QBdimHeight* mark = new QBdimHeight;
  mark->m_bPlan = plan;
  mark->m_iKind = kind;
  mark->arrayDouble.Copy(heightSet.arrayDouble);
  mark->arrayString.Copy(heightSet.arrayString);
  mark->arrayInt.Copy(heightSet.arrayInt);
  for (int k = 0; k < HDIM_POINT_COUNT; ++k) mark->m_points[k] = plan ? input : dim;
  mark->m_points[PT_INPUT] = input;
  mark->SetCoordSystem(1);
  mark->SetPointDim(dim, 0);
  mark->InitPointText(0);
  return mark;
}

}  // namespace zktest
