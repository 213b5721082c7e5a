// The height mark's runtime class, construction and copying.
#include "proxy/QBdimHeight.h"

#include "frame/EntityClassRegistration.h"

namespace {
AcRxClass* g_pQBdimHeightClass = nullptr;

AcRxObject* MakeQBdimHeight() { return new QBdimHeight; }
}  // namespace

AcRxClass* QBdimHeight::desc() { return g_pQBdimHeightClass; }

AcRxClass* QBdimHeight::isA() const { return desc(); }

void QBdimHeight::rxInit() {
  g_pQBdimHeightClass =
      RegisterEntityClass(g_pQBdimHeightClass, L"QBdimHeight", L"QTRV_DIM_HEIGHT", MakeQBdimHeight);
}

void QBdimHeight::rxUninit() { DeleteEntityClass(g_pQBdimHeightClass); }

QBdimHeight::QBdimHeight() {
  m_points.setLogicalLength(HDIM_POINT_COUNT);
  m_texts.SetSize(HDIM_TEXT_COUNT);
  for (AcGeVector3d& axis : m_xyzAxis) axis.set(0.0, 0.0, 0.0);
}
