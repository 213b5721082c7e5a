// The click memory of the dimension-line placement: a message filter that remembers where the
// left mouse button was last pressed, and the chain found there.
#include "proxy/ClickMemory.h"

#include "host/db/AcDbEntity.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/ClickFeed.h"
#include "host/ed/CommandLine.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/WinMsgFilter.h"
#include "host/win/WinMessages.h"
#include "host/win/Window.h"
#include "proxy/QBdim.h"

namespace {

bool g_bFilterRegistered = false;
bool g_bHaveClick = false;
POINT g_ptLastClick;  // screen coordinates

// Never takes the message: the press still places the dimension line.
bool RememberLeftPress(MSG* msg) {
  if (!msg || msg->message != WM_LBUTTONDOWN) return false;
  g_ptLastClick = msg->pt;
  g_bHaveClick = true;
  return false;
}

// The drawing point (UCS) under the remembered click.
bool LastClickPoint(ads_point ucsPoint) {
  POINT client = g_ptLastClick;
  ScreenToClient(adsw_acadMainWnd(), &client);
  ads_point world = {0, 0, 0};
  if (!acedCoordFromPixelToWorld(client, world)) return false;
  resbuf from, to;
  from.restype = RTSHORT;
  from.resval.rint = 0;
  to.restype = RTSHORT;
  to.resval.rint = 1;
  return acedTrans(world, &from, &to, 0, ucsPoint) == RTNORM;
}

}  // namespace

void StartClickMemory() {
  g_bHaveClick = false;
  if (!g_bFilterRegistered) g_bFilterRegistered = acedRegisterFilterWinMsg(RememberLeftPress);
}

void StopClickMemory() {
  if (!g_bFilterRegistered) return;
  acedRemoveFilterWinMsg(RememberLeftPress);
  g_bFilterRegistered = false;
}

bool ChainAtLastClick(AcDbObjectId& chainId) {
  chainId = AcDbObjectId::kNull;
  ads_point at = {0, 0, 0};
  if (!g_bHaveClick || !LastClickPoint(at)) return false;
  ads_name ss = {0, 0};
  if (acedSSGet(nullptr, at, nullptr, nullptr, ss) != RTNORM) return false;
  ads_name first = {0, 0};
  AcDbObjectId id;
  const bool named = acedSSName(ss, 0, first) == RTNORM && acdbGetObjectId(id, first) == Acad::eOk;
  acedSSFree(ss);
  if (!named) return false;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool isChain = QBdim::cast(entity) != nullptr;
  entity->close();
  if (isChain) chainId = id;
  return isChain;
}
