// Clicks of the script as mouse messages for the registered filters, the drawing view's pixel
// mapping, and the "%click" and "%rclick" directives.
#include "host/ed/ClickFeed.h"

#include <cmath>

#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/DrawingView.h"
#include "host/ed/HostContextMenu.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#include "host/ed/WinMsgFilter.h"
#include "host/win/KeyState.h"
#include "host/win/WinMessages.h"
#include "host/win/Window.h"

namespace {

const int kModelViewport = 2;

LONG Round(double v) { return static_cast<LONG>(std::lround(v)); }

// The message goes to the filters as Windows would deliver it to the drawing view; the cursor
// stands where the button went down.
bool SendToFilters(UINT message, WPARAM keys, const POINT& client) {
  MSG msg;
  msg.hwnd = zhost::DrawingView();
  msg.message = message;
  msg.wParam = keys;
  msg.lParam = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
  msg.pt = client;
  ClientToScreen(msg.hwnd, &msg.pt);
  SetCursorPos(msg.pt.x, msg.pt.y);
  return zhost::FilterMessage(&msg);
}

bool ParseClickPoint(const wchar_t* directive, const std::wstring& args, AcGePoint3d& world) {
  ads_point p = {0, 0, 0};
  if (!zhost::ParsePoint(args, p)) {
    zhost::PrintLine(std::wstring(directive) + L" expects a point x,y or x,y,z, not \"" + args + L"\".");
    return false;
  }
  world = zhost::UcsToWorld(AcGePoint3d(p[0], p[1], p[2]));
  return true;
}

// "%click x,y": a left click (UCS point) in the drawing view at the command prompt. A click that
// no filter takes reaches the view, which selects the object there.
void ClickDirective(const std::wstring& args) {
  AcGePoint3d world;
  if (!ParseClickPoint(L"%click", args, world) || zhost::FeedLeftClick(world)) return;
  const POINT client = zhost::ViewPixelOf(world);
  const LPARAM at = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
  SendMessageW(zhost::DrawingView(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(zhost::DrawingView(), WM_LBUTTONUP, 0, at);
}

// "%rclick x,y": a right click (UCS point) in the drawing view.
void RightClickDirective(const std::wstring& args) {
  AcGePoint3d world;
  if (ParseClickPoint(L"%rclick", args, world)) zhost::FeedRightClick(world);
}

[[maybe_unused]] const bool registered =
    (zhost::CommandProcessor::instance().addDirective(L"click", ClickDirective),
     zhost::CommandProcessor::instance().addDirective(L"rclick", RightClickDirective), true);

}  // namespace

namespace zhost {

POINT ViewPixelOf(const AcGePoint3d& world) {
  POINT pixel;
  pixel.x = Round(world.x);
  pixel.y = Round(-world.y);
  return pixel;
}

void PlaceCursorAt(const AcGePoint3d& world) {
  POINT screen = ViewPixelOf(world);
  ClientToScreen(zhost::DrawingView(), &screen);
  SetCursorPos(screen.x, screen.y);
}

bool FeedLeftClick(const AcGePoint3d& world) {
  POINT client = ViewPixelOf(world);
  bool taken = SendToFilters(WM_LBUTTONDOWN, MK_LBUTTON, client);
  taken = SendToFilters(WM_LBUTTONUP, 0, client) || taken;
  return taken;
}

bool FeedRightClick(const AcGePoint3d& world) {
  const POINT client = ViewPixelOf(world);
  SendToFilters(WM_RBUTTONDOWN, MK_RBUTTON, client);
  // The menu opens on the release, as Windows sends WM_CONTEXTMENU after it.
  if (SendToFilters(WM_RBUTTONUP, 0, client)) return true;
  ShowHostContextMenu();
  return false;
}

}  // namespace zhost

bool acedCoordFromPixelToWorld(const POINT& ptIn, ads_point ptOut) {
  if (!ptOut) return false;
  ptOut[0] = ptIn.x;
  ptOut[1] = -static_cast<double>(ptIn.y);
  ptOut[2] = 0;
  return true;
}

bool acedCoordFromPixelToWorld(int windnum, POINT ptIn, ads_point ptOut) {
  if (windnum != kModelViewport) return false;
  return acedCoordFromPixelToWorld(ptIn, ptOut);
}

bool acedCoordFromWorldToPixel(int windnum, const ads_point ptIn, POINT& ptOut) {
  if (windnum != kModelViewport || !ptIn) return false;
  ptOut = zhost::ViewPixelOf(AcGePoint3d(ptIn[0], ptIn[1], ptIn[2]));
  return true;
}

int acedGetWinNum(int, int) {
  // The one model view fills the drawing view: every client point is in it.
  return kModelViewport;
}
