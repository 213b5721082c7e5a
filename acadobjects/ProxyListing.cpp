// Listing the selected proxy entities on the command line.
#include "acadobjects/ProxyListing.h"

#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "frame/AppReactors.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbProxy.h"
#include "host/ed/CommandLine.h"
#include "host/rx/AcRxClass.h"

namespace {

const UINT IDS_SELECT_TO_UPDATE = 32804;
const UINT IDS_VALID_OBJECTS = 32881;

}  // namespace

// The type pattern is a wildcard on the DXF name. The current drawing is locked for the loop. The
// reactor pause is restored to its previous value rather than to 0, so a pause set by a caller
// survives. Only proxies that could be opened are counted and printed.
int ProxyAcad2Zenkora() {
  AcDbObjectIdArray ids;
  SelectByType(ids, GetResString(IDS_SELECT_TO_UPDATE), L"*ACAD_PROXY_ENTITY");
  CDocLockScope lock(CurDwg());
  const int oldPause = bReactorPaused;
  bReactorPaused = 1;
  int count = 0;
  for (int k = 0; k < ids.length(); ++k) {
    AcDbProxyEntity* proxy = nullptr;
    if (acdbOpenObject(proxy, ids[k], AcDb::kForRead) != Acad::eOk || !proxy) continue;
    acutPrintf(L"\n DXF:%s Class:%s Name:%s ", proxy->originalDxfName(), proxy->originalClassName(),
               proxy->isA() ? proxy->isA()->name() : L"");
    ++count;
    proxy->close();
  }
  bReactorPaused = oldPause;
  acutPrintf(GetResString(IDS_VALID_OBJECTS), count);
  return count;
}
