// What LIST shows of a chain after the host's common part: version, type, number of extension
// lines, direction, the original coordinate system, and every measured and dimension-line point
// with the segment's text and length.
#include "acadobjects/Angles.h"
#include "acadobjects/ServiceGuard.h"
#include "frame/ResourceString.h"
#include "host/ed/CommandLine.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/GlobDimOptions.h"

namespace {

const UINT IDS_LIST_TYPE = 32818;
const UINT IDS_LIST_EXTENSIONS = 32819;
const UINT IDS_LIST_ROTATION = 32820;
const UINT IDS_LIST_UCS = 32823;

}  // namespace

void QBdim::subList() const {
  GuardedServiceVoid(L"QBdim::list", [&] {
    AcDbEntity::subList();
    assertReadEnabled();
    // The direction angle and the texts are worked out on the way; the chain keeps its data.
    QBdim* self = const_cast<QBdim*>(this);
    const int n = GetExtensions();
    acutPrintf(L"\n Ver=%d ", qbgeom::ChainInt(*this, IND_I_AppVersion));
    acutPrintf(LoadResString(IDS_LIST_TYPE), m_dimType);
    acutPrintf(LoadResString(IDS_LIST_EXTENSIONS), n);
    double angle = 0.0;
    int side = 1;
    if (n > 0) self->GetDirectionAngle(0, angle, side);
    acutPrintf(LoadResString(IDS_LIST_ROTATION), RadToDeg(angle), RadToDeg(m_dRotation));
    acutPrintf(L" vecDim: %.1f,%.1f,%.1f ", m_vectorDim.x, m_vectorDim.y, m_vectorDim.z);
    const AcGeVector3d* a = m_xyzAxis;
    acutPrintf(LoadResString(IDS_LIST_UCS), a[0].x, a[0].y, a[0].z, a[1].x, a[1].y, a[1].z, a[2].x, a[2].y, a[2].z);
    acutPrintf(L"\n-----------");
    for (int k = 0; k < n; ++k) {
      const AcGePoint3d input = GetPointInput(k);
      const AcGePoint3d dim = GetPointDim(k);
      acutPrintf(L"\n  E%d=%f, %f, %f ", k, input.x, input.y, input.z);
      acutPrintf(L"\n  D%d=%f, %f, %f ", k, dim.x, dim.y, dim.z);
      if (k >= 1) {
        const CString text = self->GetDimText(k);
        acutPrintf(L"\n      Text%d=%s  (Dist=%.15f) ", k, static_cast<const wchar_t*>(text), self->GetDistance(k));
      }
    }
    acutPrintf(L"\n------------\n");
  });
}
