// What module code meets of right clicks, keys and the drawing view: the message filters see the
// right button and key messages, the cursor stands at the last click, a left click sent to the
// view selects into the pickfirst set and a single-pick selection then takes that implied
// selection (with its pick) instead of asking, program input with ESC or Ctrl+C cancels a prompt,
// and VIEWDIR is the plan view's direction in the UCS.
#include <string>
#include <vector>

#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbLine.h"
#include "host/ed/ClickFeed.h"
#include "host/ed/CommandLine.h"
#include "host/ed/DrawCommands.h"
#include "host/ed/DrawingView.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/SysVars.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#include "host/ed/WinMsgFilter.h"
#include "host/mfc/View.h"
#include "host/shell/HostCommands.h"
#include "host/win/KeyState.h"
#include "host/win/KeyState.h"
#include "host/win/TextConv.h"
#include "host/win/WinMessages.h"
#include "tests/support/CurrentDocument.h"
#include "tests/host/ed/EdTestSupport.h"
#include "tests/host/edinput/InputSupport.h"

namespace {

// The filter of the tests: records what it sees and takes the messages when told to.
struct Seen {
  std::vector<MSG> messages;
  bool take = false;
};
Seen& TheSeen() {
  static Seen seen;
  return seen;
}
bool Record(MSG* msg) {
  TheSeen().messages.push_back(*msg);
  return TheSeen().take;
}

class RightClickAndView : public zktest::DrawingTest {
 protected:
  void SetUp() override {
    zktest::DrawingTest::SetUp();
    TheSeen() = Seen();
    zhost::RegisterScriptDirectives();  // "%key" and "%menu", as the shell has them
    ASSERT_TRUE(acedRegisterFilterWinMsg(Record));
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    zktest::DocumentWriteLock lock(db);
    ASSERT_EQ(zhost::AppendEntity(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), true, &line_),
              Acad::eOk);
  }
  void TearDown() override {
    acedRemoveFilterWinMsg(Record);
    acedSSSetFirst(nullptr, nullptr);
    zktest::DrawingTest::TearDown();
  }

  static std::vector<UINT> Messages() {
    std::vector<UINT> out;
    for (const MSG& m : TheSeen().messages) out.push_back(m.message);
    return out;
  }
  static bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

  // A single pick with the mode; the ids selected, the marker and point of the first pick.
  struct Pick {
    int status = RTERROR;
    std::vector<AcDbObjectId> ids;
    AcGePoint3d point;
  };
  static Pick SinglePick(const wchar_t* mode, const std::vector<std::wstring>& answers, const resbuf* filter = nullptr) {
    Pick pick;
    ads_name ss = {0, 0};
    zktest::WithAnswers(answers, [&] { pick.status = acedSSGet(mode, nullptr, nullptr, filter, ss); });
    if (pick.status != RTNORM) return pick;
    pick.ids = *zhost::SelectionSetIds(ss);
    resbuf* info = nullptr;
    if (acedSSNameX(&info, ss, 0) == RTNORM) {
      for (const resbuf* rb = info; rb; rb = rb->rbnext)
        if (rb->restype == RT3DPOINT) pick.point.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
      acutRelRb(info);
    }
    acedSSFree(ss);
    return pick;
  }

  AcDbObjectId line_;
};

TEST_F(RightClickAndView, ARightClickGoesThroughTheFiltersAndWhatNoneTakesOpensTheHostsMenu) {
  const std::wstring out = zktest::RunLines({L"%rclick 5,-3"});
  ASSERT_EQ(Messages(), (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}));
  const MSG& down = TheSeen().messages[0];
  EXPECT_EQ(down.hwnd, acedGetAcadDwgView()->GetSafeHwnd());
  EXPECT_EQ(down.wParam, static_cast<WPARAM>(MK_RBUTTON));
  EXPECT_EQ(LOWORD(down.lParam), 5);
  EXPECT_EQ(HIWORD(down.lParam), 3);  // y grows downwards on the screen
  POINT cursor;
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(cursor.x, down.pt.x);
  EXPECT_EQ(cursor.y, down.pt.y);
  EXPECT_TRUE(Contains(out, L"[popup menu]\n")) << zhost::ToUtf8(out);
  EXPECT_TRUE(Contains(out, L"[popup menu] -> cancelled")) << zhost::ToUtf8(out);

  TheSeen() = Seen();
  TheSeen().take = true;
  EXPECT_FALSE(Contains(zktest::RunLines({L"%rclick 5,0"}), L"[popup menu]")) << "a filter took the release";
}

TEST_F(RightClickAndView, TheKeyDirectiveSendsTheKeysMessagesToTheFilters) {
  struct Case {
    const wchar_t* key;
    std::vector<UINT> messages;
    WPARAM character;
  };
  const std::vector<Case> cases = {
      {L"esc", {WM_KEYDOWN, WM_CHAR, WM_KEYUP}, 27},
      {L"enter", {WM_KEYDOWN, WM_CHAR, WM_KEYUP}, 13},
      {L"shift", {WM_KEYDOWN, WM_KEYUP}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zhost::ToUtf8(c.key));
    TheSeen() = Seen();
    zktest::RunLines({std::wstring(L"%key ") + c.key});
    EXPECT_EQ(Messages(), c.messages);
    if (c.character && Messages().size() == 3) {
      EXPECT_EQ(TheSeen().messages[1].wParam, c.character);
    }
    EXPECT_NE(GetAsyncKeyState(zhost::VirtualKeyFromName(c.key)) & 0x8000, 0) << "the stroke is still seen";
  }
}

TEST_F(RightClickAndView, ALeftClickOnTheViewIsAnImpliedSelectionThatOneSinglePickUsesUp) {
  HWND view = acedGetAcadDwgView()->GetSafeHwnd();
  ASSERT_TRUE(IsWindow(view));
  EXPECT_TRUE(IsChild(zhost::MainWindow(), view));
  const POINT at = zhost::ViewPixelOf(AcGePoint3d(4, 0, 0));
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_TRUE(TheSeen().messages.empty()) << "messages sent to the view do not pass the filters";

  const Pick implied = SinglePick(L"_-W-C:S", {});
  ASSERT_EQ(implied.status, RTNORM);
  EXPECT_EQ(implied.ids, std::vector<AcDbObjectId>{line_});
  EXPECT_TRUE(implied.point.isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_FALSE(Contains(zhost::Console::instance().transcript(), L"Select objects: "));

  const Pick asked = SinglePick(L"_-W-C:S", {L"6,0"});
  ASSERT_EQ(asked.status, RTNORM) << "the implied selection is used up: the next pick asks";
  EXPECT_TRUE(Contains(zhost::Console::instance().transcript(), L"Select objects: "));

  // An implied selection that the filter refuses leaves the pick to the user.
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  resbuf* circles = acutBuildList(RTDXF0, L"CIRCLE", 0);
  EXPECT_EQ(SinglePick(L":S", {L""}, circles).status, RTERROR);
  acutRelRb(circles);
}

TEST_F(RightClickAndView, TheHostsEditCommandsTakeTheSelectionMadeBeforeThemUnlessTheUserPressedEsc) {
  zktest::RunLines({L"%click 5,0", L"*cancel*", L"ERASE", L""});
  EXPECT_FALSE(line_.isErased()) << "ESC at the command prompt dropped the selection";
  zktest::RunLines({L"%click 5,0", L"ERASE"});
  EXPECT_TRUE(line_.isErased());
}

TEST_F(RightClickAndView, ProgramInputWithEscapeOrControlCCancelsThePrompt) {
  for (const wchar_t* posted : {L"\x1b", L"\x03"}) {
    ads_point p = {0, 0, 0};
    int status = RTNORM;
    zktest::WithAnswers({L"1,1"}, [&] {
      acedPostCommand(posted);
      status = acedGetPoint(nullptr, L"Point: ", p);
    });
    EXPECT_EQ(status, RTCAN);
  }
}

TEST_F(RightClickAndView, ViewDirectionIsThePlanViewInTheUcs) {
  resbuf dir;
  ASSERT_EQ(acedGetVar(L"VIEWDIR", &dir), RTNORM);
  EXPECT_EQ(dir.restype, RT3DPOINT);
  EXPECT_NEAR(dir.resval.rpoint[2], 1.0, 1e-12);
  zhost::Ucs front;
  front.yAxis = AcGeVector3d::kZAxis;  // the UCS stands up: world z is its y axis
  ASSERT_TRUE(zhost::SetCurrentUcs(front));
  ASSERT_EQ(acedGetVar(L"VIEWDIR", &dir), RTNORM);
  EXPECT_NEAR(dir.resval.rpoint[0], 0.0, 1e-12);
  EXPECT_NEAR(dir.resval.rpoint[1], 1.0, 1e-12);
  EXPECT_NEAR(dir.resval.rpoint[2], 0.0, 1e-12);
  EXPECT_NE(acedSetVar(L"VIEWDIR", &dir), RTNORM) << "read-only";
}

}  // namespace
