// GetCursorPos: the screen pixel of the script's last click, cursor move or point answer in the
// drawing view, so a pop-up menu opened at the cursor opens where the user pointed.
#include <gtest/gtest.h>

#include <functional>

#include "host/ed/ClickFeed.h"
#include "host/ed/UserInput.h"
#include "host/win/KeyState.h"
#include "host/win/Window.h"
#include "tests/host/ed/EdTestSupport.h"
#include "tests/host/edinput/InputSupport.h"

namespace {

class CursorPosition : public zktest::DrawingTest {
 protected:
  void SetUp() override {
    zktest::DrawingTest::SetUp();
    zhost::ResetKeyState();
  }
  // The screen point of a drawing point (world, one pixel a unit, y up on the drawing).
  static POINT Screen(LONG x, LONG y) {
    POINT p;
    p.x = x;
    p.y = -y;
    ClientToScreen(zhost::MainWindow(), &p);
    return p;
  }
  static POINT Cursor() {
    POINT p;
    p.x = p.y = -12345;
    EXPECT_TRUE(GetCursorPos(&p));
    return p;
  }
};

TEST_F(CursorPosition, FollowsClicksMovesAndPointAnswers) {
  struct Step {
    const char* what;
    std::function<void()> act;
    POINT expected;
  } steps[] = {
      {"%click", [] { zktest::RunLines({L"%click 30,40"}); }, Screen(30, 40)},
      {"%move without a drag", [] { zktest::RunLines({L"%move 7,-2"}); }, Screen(7, -2)},
      {"a point answer",
       [] {
         ads_point p;
         zktest::WithAnswers({L"12,5"}, [&] { acedGetPoint(nullptr, L"Point: ", p); });
       },
       Screen(12, 5)},
      {"SetCursorPos", [] { SetCursorPos(3, 4); }, POINT{3, 4}},
  };
  for (const Step& s : steps) {
    s.act();
    POINT at = Cursor();
    EXPECT_EQ(at.x, s.expected.x) << s.what;
    EXPECT_EQ(at.y, s.expected.y) << s.what;
  }
  EXPECT_FALSE(GetCursorPos(nullptr));
}

}  // namespace
