// AcEdJig driven by script lines: the prompt, "%move" samples before the click, keywords, Enter
// with and without kNullResponseAccepted, cancel, refused answers, distances, the left-click
// feed, a rotated UCS and append.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/AcEdJig.h"
#include "host/ed/ClickFeed.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#include "host/ed/WinMsgFilter.h"
#include "host/gi/Primitive.h"
#include "host/win/WinMessages.h"
#include "tests/host/ed/EdTestSupport.h"
#include "tests/host/edinput/InputSupport.h"
#include "tests/support/CurrentDocument.h"

namespace {

using zktest::Contains;
using zktest::WithAnswers;

// Drags the end of a line from the origin.
class LineJig : public AcEdJig {
 public:
  // The line starts and ends at the origin. The prompt is set here, so each drag shows "End point:
  // ".
  LineJig() : line_(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin)) { setDispPrompt(L"\nEnd point: "); }
  // line_ is null once appendLine has succeeded, so an appended line is not deleted here.
  ~LineJig() override { delete line_; }

  DragStatus sampler() override {
    AcGePoint3d p;
    // With useBase set, acquirePoint takes the origin as its base. Each kNormal point is recorded,
    // so "%move" samples and the click all land in samples.
    DragStatus status = useBase ? acquirePoint(p, AcGePoint3d::kOrigin) : acquirePoint(p);
    if (status == kNormal) {
      samples.push_back(p);
      current = p;
    }
    return status;
  }
  // Sets the end point to the last kNormal sample. updates counts the calls, and
  // AnswersGiveTheirStatus expects it to be 1 only for a kNormal drag.
  Adesk::Boolean update() override {
    line_->setEndPoint(current);
    ++updates;
    return Adesk::kTrue;
  }
  AcDbEntity* entity() const override { return line_; }
  // The database owns the line once it is appended.
  AcDbObjectId appendLine() {
    // A null id means the append failed; line_ is then kept and the destructor still deletes it.
    // On success, clearing line_ keeps the line from being deleted twice.
    AcDbObjectId id = append();
    if (!id.isNull()) line_ = nullptr;
    return id;
  }

  bool useBase = true;
  std::vector<AcGePoint3d> samples;
  AcGePoint3d current;
  int updates = 0;

 private:
  AcDbLine* line_;
};

class Jig : public zktest::DrawingTest {
 protected:
  void SetUp() override {
    zktest::DrawingTest::SetUp();
    // Each draw is counted instead of being displayed. The lambda captures this, so TearDown must
    // clear the drawer before the fixture is destroyed.
    zhost::SetJigEntityDrawer([this](AcDbEntity*) { ++draws; });
  }
  void TearDown() override {
    zhost::SetJigEntityDrawer(nullptr);
    zktest::DrawingTest::TearDown();
  }
  // status stays kCancel if drag never assigns it. The transcript is stored only when a pointer is
  // given.
  AcEdJig::DragStatus Drag(AcEdJig& jig, const std::vector<std::wstring>& lines, std::wstring* transcript = nullptr) {
    AcEdJig::DragStatus status = AcEdJig::kCancel;
    std::wstring text = WithAnswers(lines, [&] { status = jig.drag(); });
    if (transcript) *transcript = text;
    return status;
  }
  int draws = 0;
};

// Counts matches that do not overlap, because each search resumes after the end of the last match.
// For example, "aaaa" contains "aa" twice.
size_t Count(const std::wstring& text, const std::wstring& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST_F(Jig, MovesSampleBeforeTheClickAndEachPassDraws) {
  LineJig jig;
  std::wstring transcript;
  // Two moves and the click give three samples, and each sample is followed by one update and one
  // draw.
  EXPECT_EQ(AcEdJig::kNormal, Drag(jig, {L"%move 1,1", L"%move 2,5", L"3,4"}, &transcript));
  ASSERT_EQ(3u, jig.samples.size());
  EXPECT_TRUE(jig.samples[0].isEqualTo(AcGePoint3d(1, 1, 0)));
  EXPECT_TRUE(jig.samples[1].isEqualTo(AcGePoint3d(2, 5, 0)));
  EXPECT_TRUE(jig.samples[2].isEqualTo(AcGePoint3d(3, 4, 0)));
  EXPECT_EQ(3, jig.updates);
  EXPECT_EQ(3, draws);
  EXPECT_TRUE(static_cast<AcDbLine*>(jig.entity())->endPoint().isEqualTo(AcGePoint3d(3, 4, 0)));
  EXPECT_TRUE(Contains(transcript, L"End point: 3,4"));
  // The click is a point answer like acedGetPoint's: it becomes LASTPOINT.
  ads_point last;
  // The click answer sets the last point, just as a point typed for acedGetPoint does.
  zhost::GetLastPoint(last);
  EXPECT_DOUBLE_EQ(3, last[0]);
}

TEST_F(Jig, AnswersGiveTheirStatus) {
  struct Row {
    const char* name;
    int controls;
    std::vector<std::wstring> lines;
    AcEdJig::DragStatus status;
    size_t prompts;        // how often the prompt was shown
    std::wstring keyword;  // what acedGetInput gives afterwards ("" unchecked)
    std::wstring printed;
  } rows[] = {
      {"keyword by comma abbreviation", 0, {L"L"}, AcEdJig::kKW1, 1, L"Lagepunkt", L""},
      {"keyword spelled", 0, {L"lage"}, AcEdJig::kKW1, 1, L"Lagepunkt", L""},
      {"second keyword", 0, {L"w"}, AcEdJig::kKW2, 1, L"Width", L""},
      {"global keyword", 0, {L"_Width"}, AcEdJig::kKW2, 1, L"Width", L""},
      {"enter accepted", AcEdJig::kNullResponseAccepted, {L""}, AcEdJig::kNull, 1, L"", L""},
      {"enter repeats the prompt", 0, {L"", L"1,1"}, AcEdJig::kNormal, 2, L"", L""},
      {"cancel", 0, {L"*cancel*"}, AcEdJig::kCancel, 1, L"", L""},
      {"end of input", 0, {}, AcEdJig::kCancel, 1, L"", L""},
      {"wrong answer repeats", 0, {L"abc", L"2,2"}, AcEdJig::kNormal, 2, L"", L"Invalid point."},
      {"point out of range repeats", 0, {L"@1e308,0", L"2,2"}, AcEdJig::kNormal, 2, L"",
       L"The point is out of range."},
      {"other text accepted", AcEdJig::kAcceptOtherInputString, {L"abc"}, AcEdJig::kOther, 1, L"abc", L""},
  };
  // Each row uses a new jig. In the keyword list, the local names come before the underscore and
  // the global names after it; "Lagepunkt,L" makes "L" its abbreviation. A match on the first
  // keyword gives kKW1 and on the second gives kKW2.
  for (const Row& row : rows) {
    LineJig jig;
    jig.setKeywordList(L"Lagepunkt,L Width _Lagepunkt Width");
    jig.setUserInputControls(static_cast<AcEdJig::UserInputControls>(row.controls));
    std::wstring transcript;
    EXPECT_EQ(row.status, Drag(jig, row.lines, &transcript)) << row.name;
    EXPECT_EQ(row.prompts, Count(transcript, L"End point: ")) << row.name;
    // After the drag, acedGetInput gives the matched keyword's local name or the accepted other
    // text.
    if (!row.keyword.empty()) {
      ACHAR buffer[64] = L"";
      acedGetInput(buffer);
      EXPECT_EQ(row.keyword, std::wstring(buffer)) << row.name;
    }
    if (!row.printed.empty()) {
      EXPECT_TRUE(Contains(transcript, row.printed)) << row.name;
    }
    // Only a point answer updates the entity.
    EXPECT_EQ(row.status == AcEdJig::kNormal ? 1 : 0, jig.updates) << row.name;
  }
}

// Distances from the base point, typed or picked, and the checks of the input controls.
class DistJig : public AcEdJig {
 public:
  // Distances are measured from (1,1,0). A move to 4,5 gives dx = 3, dy = 4, so 5; the answer
  // "1,3" gives 2.
  DragStatus sampler() override { return acquireDist(distance, AcGePoint3d(1, 1, 0)); }
  double distance = -1;
};

// A text answer: the jig's buffer holds 2048 characters; a longer answer is refused with that
// limit and the prompt asks again.
class TextJig : public AcEdJig {
 public:
  DragStatus sampler() override {
    // The buffer holds 2048 characters plus the terminator, the limit that
    // TextLongerThanTheBufferIsRefusedAndAskedAgain relies on.
    ACHAR buffer[2049] = L"";
    DragStatus status = acquireString(buffer);
    if (status == kNormal) text = buffer;
    return status;
  }
  std::wstring text;
};

TEST_F(Jig, TextLongerThanTheBufferIsRefusedAndAskedAgain) {
  TextJig jig;
  jig.setDispPrompt(L"\nText: ");
  const std::wstring longest(2048, L'x');
  std::wstring transcript;
  // The 2049-character answer is refused and the prompt repeats. The 2048-character answer is then
  // taken.
  EXPECT_EQ(AcEdJig::kNormal, Drag(jig, {std::wstring(2049, L'y'), longest}, &transcript));
  EXPECT_EQ(jig.text, longest);
  EXPECT_EQ(2u, Count(transcript, L"Text: "));
  EXPECT_TRUE(Contains(transcript, L"The text is longer than the 2048 characters this prompt takes; it is refused."));
}

TEST_F(Jig, DistanceFromTheBasePoint) {
  DistJig jig;
  jig.setDispPrompt(L"\nDistance: ");
  jig.setUserInputControls(static_cast<AcEdJig::UserInputControls>(AcEdJig::kNoZeroResponseAccepted));
  // The drag is cancelled, but the distance sampled at the move, 5, stays in the jig.
  EXPECT_EQ(AcEdJig::kCancel, Drag(jig, {L"%move 4,5", L"*cancel*"}));
  EXPECT_DOUBLE_EQ(5, jig.distance);  // sampled at the move
  EXPECT_EQ(AcEdJig::kNormal, Drag(jig, {L"1,3"}));
  EXPECT_DOUBLE_EQ(2, jig.distance);
  std::wstring transcript;
  // With kNoZeroResponseAccepted, "0" is refused with a message and 7.5 is taken.
  EXPECT_EQ(AcEdJig::kNormal, Drag(jig, {L"0", L"7.5"}, &transcript));
  EXPECT_DOUBLE_EQ(7.5, jig.distance);
  EXPECT_TRUE(Contains(transcript, L"Value must be nonzero."));
}

TEST_F(Jig, PointsAreGivenInTheUcsAndReturnedInTheWorld) {
  zhost::Ucs ucs;
  // The UCS x axis is world Y and its y axis is world -X. UCS (1,0) becomes (10,0) + 1*(0,1) =
  // (10,1); UCS (2,3) becomes (10,0) + 2*(0,1) + 3*(-1,0) = (7,2).
  ucs.origin.set(10, 0, 0);
  ucs.xAxis = AcGeVector3d::kYAxis;
  ucs.yAxis = -AcGeVector3d::kXAxis;
  ASSERT_TRUE(zhost::SetCurrentUcs(ucs));
  LineJig jig;
  EXPECT_EQ(AcEdJig::kNormal, Drag(jig, {L"%move 1,0", L"2,3"}));
  ASSERT_EQ(2u, jig.samples.size());
  EXPECT_TRUE(jig.samples[0].isEqualTo(AcGePoint3d(10, 1, 0)));
  EXPECT_TRUE(jig.samples[1].isEqualTo(AcGePoint3d(7, 2, 0)));
}

// Holds the messages seen by Watch across calls. The test clears it before it registers the
// filter.
std::vector<MSG>& Seen() {
  static std::vector<MSG> seen;
  return seen;
}
// Records a copy of each message and returns false so it is passed on.
bool Watch(MSG* msg) {
  Seen().push_back(*msg);
  return false;
}
// Counts the left-button presses still to be swallowed. SwallowOnce takes a WM_LBUTTONDOWN only
// while this count is above 0.
int swallowLeft = 0;
bool SwallowOnce(MSG* msg) {
  if (msg->message != WM_LBUTTONDOWN || swallowLeft == 0) return false;
  --swallowLeft;
  return true;
}

TEST_F(Jig, TheClickReachesTheMessageFiltersFirst) {
  Seen().clear();
  ASSERT_TRUE(acedRegisterFilterWinMsg(Watch));
  LineJig jig;
  EXPECT_EQ(AcEdJig::kNormal, Drag(jig, {L"%move 1,1", L"30,-20"}));
  acedRemoveFilterWinMsg(Watch);
  // Moves are no clicks; the click is a press and a release at its pixel.
  ASSERT_EQ(2u, Seen().size());
  EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDOWN), Seen()[0].message);
  EXPECT_EQ(static_cast<UINT>(WM_LBUTTONUP), Seen()[1].message);
  ads_point world;
  // Converting the press's pixel back to world coordinates gives the typed point (30,-20).
  ASSERT_TRUE(acedCoordFromPixelToWorld(Seen()[0].pt, world));
  EXPECT_DOUBLE_EQ(30, world[0]);
  EXPECT_DOUBLE_EQ(-20, world[1]);

  // A filter that takes the press swallows the click: the prompt waits for the next one.
  swallowLeft = 1;
  ASSERT_TRUE(acedRegisterFilterWinMsg(SwallowOnce));
  LineJig second;
  std::wstring transcript;
  // The press of "5,5" is swallowed, so the prompt shows again and "6,6" becomes the answer.
  EXPECT_EQ(AcEdJig::kNormal, Drag(second, {L"5,5", L"6,6"}, &transcript));
  acedRemoveFilterWinMsg(SwallowOnce);
  EXPECT_EQ(2u, Count(transcript, L"End point: "));
  EXPECT_TRUE(second.current.isEqualTo(AcGePoint3d(6, 6, 0)));
}

TEST_F(Jig, AppendHandsTheEntityToTheDrawing) {
  LineJig jig;
  ASSERT_EQ(AcEdJig::kNormal, Drag(jig, {L"8,0"}));
  zktest::DocumentWriteLock lock;  // as the command that drags holds
  // The append happens under the write lock, and the stored end point is checked afterwards.
  AcDbObjectId id = jig.appendLine();
  ASSERT_FALSE(id.isNull());
  AcDbLine* line = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(line, id, AcDb::kForRead));
  EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(8, 0, 0)));
  line->close();
}

TEST_F(Jig, WithoutADisplayTheGraphicsLayerDrawsTheDraggedEntity) {
  // With no drawer set, the dragged entity's graphics are recorded and can be read through
  // DraggedGraphics.
  zhost::SetJigEntityDrawer(nullptr);
  LineJig jig;
  ASSERT_EQ(AcEdJig::kNormal, Drag(jig, {L"%move 2,2", L"5,1"}));
  const zhost::RegenRecord& drawn = zhost::DraggedGraphics();
  ASSERT_EQ(1u, drawn.entities.size());
  ASSERT_FALSE(drawn.entities[0].primitives.empty());
  const zhost::Primitive& line = drawn.entities[0].primitives[0];
  ASSERT_EQ(2u, line.points.size());
  // The second vertex is the dragged end point given by the click at 5,1.
  EXPECT_TRUE(line.points[1].isEqualTo(AcGePoint3d(5, 1, 0)));
}

TEST_F(Jig, MoveWithoutADragIsReported) {
  // A "%move" given while no jig runs is reported in the command-line text.
  std::wstring transcript = zktest::RunLines({L"%move 1,1"});
  EXPECT_TRUE(Contains(transcript, L"nothing is being dragged"));
}

}  // namespace
