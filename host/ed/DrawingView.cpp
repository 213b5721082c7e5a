// The drawing view window, its procedure and its CView.
#include "host/ed/DrawingView.h"

#include <vector>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/ed/ClickFeed.h"
#include "host/ed/CommandLine.h"
#include "host/ed/HitTest.h"
#include "host/ed/SelectionSet.h"
#include "host/mfc/View.h"
#include "host/win/WinMessages.h"
#include "host/win/Window.h"

namespace {

// A left press on an object adds it to the pickfirst set, with the pick's marker and point.
void SelectAtPixel(LPARAM lParam) {
  AcDbDatabase* db = acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
  if (!db) return;
  POINT client;
  client.x = static_cast<short>(LOWORD(lParam));
  client.y = static_cast<short>(HIWORD(lParam));
  ads_point world = {0, 0, 0};
  if (!acedCoordFromPixelToWorld(client, world)) return;
  const AcGePoint3d at(world[0], world[1], world[2]);
  std::vector<zhost::PickHit> hits = zhost::HitEntitiesWithMarkers(db->currentSpaceId(), at, zhost::PickAperture());
  if (!hits.empty()) zhost::AddClickToPickfirst(hits.front(), at);
}

LRESULT ViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_LBUTTONDOWN) return DefWindowProcW(view, message, wParam, lParam);
  try {
    SelectAtPixel(lParam);
  } catch (...) {
    zhost::PrintLine(L"The drawing view could not select at the click: the selection is unchanged.");
  }
  return 0;
}

}  // namespace

namespace zhost {

HWND DrawingView() {
  static HWND view = nullptr;
  if (IsWindow(view)) return view;
  RECT client;
  GetClientRect(MainWindow(), &client);
  view = CreateHostWindow(L"zhostDrawingView", L"", MainWindow(), client, true);
  view->proc = ViewProc;
  return view;
}

}  // namespace zhost

CView* acedGetAcadDwgView() {
  static CView* view = new CView;  // never destroyed: the window outlives static destruction
  HWND window = zhost::DrawingView();
  if (view->m_hWnd != window) {
    view->Detach();
    view->Attach(window);
  }
  return view;
}
