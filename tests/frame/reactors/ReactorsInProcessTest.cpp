// The module's reactors in process, watched by reactors of the test: when the refresh after MOVE
// happens (once, at the end, never during), the own handle of a copied section mark, what SAVE
// and PLOT do to the measured points and sums, the pause flag against the wrapper commands,
// closing the last drawing with the palette open, and Stop leaving no database watched.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acadobjects/EntityServices.h"
#include "acadobjects/XDataRecords.h"
#include "frame/AppReactors.h"
#include "frame/MainPalette.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDatabaseReactor.h"
#include "host/db/AcDbHandle.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbText.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/EditorReactor.h"
#include "host/win/TextConv.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "tests/support/HeightMarkMaker.h"
#include "tests/support/LinkedModuleSession.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TempDir.h"
#include "ui/DlgMain.h"

namespace {

// Turns an object id into the line that picks it at a selection prompt of the scripted input: a
// '#' and the handle text, as the MOVE and COPY tests pass it.
std::wstring Pick(AcDbObjectId id) { return L"#" + std::wstring(id.handle().text()); }

// Notified before the module's own editor reactor (it is added first): its commandEnded marks
// where the command's body ends and the module's end-of-command work begins.
class PhaseSpy : public AcEditorReactor {
 public:
  // A new command starts in its body, so ChangeSpy counts its modifications under inBody until its
  // commandEnded.
  void commandWillStart(const ACHAR*) override { atEnd = false; }
  // From here until the next commandWillStart, every modification the module's end-of-command work
  // makes is counted under atEnd.
  void commandEnded(const ACHAR*) override { atEnd = true; }
  // Records the two flags at the moment the save begins, which is what the cases compare with
  // their during pair; the pair stays {-1, -1} when no save begins.
  void beginSave(AcDbDatabase*, const ACHAR*) override { duringSave = DisplayAids(); }
  // Reads the flags as the pair (measured points, sum), the order that every Case pair of the save
  // and plot test uses.
  static std::pair<int, int> DisplayAids() {
    return {static_cast<int>(pGlobDimOptions->arrayOptInt[IND_OPT_B_ShowInputPoints]),
            static_cast<int>(pGlobDimOptions->arrayOptInt[IND_OPT_B_ShowSumOfDim])};
  }
  bool atEnd = false;
  std::pair<int, int> duringSave{-1, -1};
};

// Counts the modifications of each object, in the command's body and at its end, and keeps the
// texts and height marks appended.
class ChangeSpy : public AcDbDatabaseReactor {
 public:
  // Keeps a reference only: the PhaseSpy must outlive this reactor, and the fixture declares
  // phase_ before changes_ so it is built first and destroyed last.
  explicit ChangeSpy(const PhaseSpy& phase) : phase_(phase) {}
  // The phase is read at the moment of notification; operator[] adds a zero entry before
  // incrementing, so an id absent from a map was never modified in that phase, which is what
  // atEnd.empty() tests.
  void objectModified(const AcDbDatabase*, const AcDbObject* object) override {
    (phase_.atEnd ? atEnd : inBody)[object->objectId()]++;
  }
  // Objects of neither type are ignored; an object of both types would be kept in both lists, each
  // list in append order.
  void objectAppended(const AcDbDatabase*, const AcDbObject* object) override {
    if (AcDbText::cast(object)) texts.push_back(object->objectId());
    if (QBdimHeight::cast(object)) marks.push_back(object->objectId());
  }
  // Keyed by object id, one count per modification notice.
  std::map<AcDbObjectId, int> inBody, atEnd;
  std::vector<AcDbObjectId> texts, marks;

 private:
  const PhaseSpy& phase_;
};

class ReactorsInProcess : public ::testing::Test {
 protected:
  // A failed open or load ends SetUp at that assertion and gtest then skips the test body.
  void SetUp() override {
    acedEditor->addReactor(&phase_);
    ASSERT_TRUE(session_.openDocument());
    ASSERT_TRUE(session_.load());
    session_.database()->addReactor(&changes_);
  }
  void TearDown() override {
    // After a test that closed every drawing there is no current document, and nothing is left to
    // remove the reactor from.
    if (AcApDocument* doc = acDocManagerPtr()->curDocument()) doc->database()->removeReactor(&changes_);
    acedEditor->removeReactor(&phase_);
  }

  // Both points of the mark are (x, 0, 0); EXPECT_EQ rather than ASSERT_EQ because a fatal
  // assertion cannot return a value, so a failed append still returns its id and the test goes on.
  AcDbObjectId AddPlanMark(double x) {
    QBdimHeight* mark = zktest::NewHeightMark(pGlobDimOptions->heightSet, 1, HDIM_KIND_MARK, {x, 0, 0}, {x, 0, 0});
    AcDbObjectId id;
    EXPECT_EQ(AppendEntity(mark, nullptr, 0, &id), Acad::eOk);
    return id;
  }

  // Writes the flags straight into the global options, without the palette.
  void SetDisplayAids(int inputPoints, int sum) {
    pGlobDimOptions->arrayOptInt[IND_OPT_B_ShowInputPoints] = inputPoints;
    pGlobDimOptions->arrayOptInt[IND_OPT_B_ShowSumOfDim] = sum;
  }

  // Declared before session_, whose constructor takes its path; members are destroyed in reverse
  // order, so the session ends before the folder goes.
  zktest::TempDir appData_;
  PhaseSpy phase_;
  ChangeSpy changes_{phase_};
  zktest::LinkedModuleSession session_{L"KorvexReactors", appData_.path()};
};

// MOVE takes marks a and b, then the line alone, so the second MOVE shows that a command with
// nothing collected gets no refresh at its end.
TEST_F(ReactorsInProcess, MoveRefreshesEachTransformedMarkOnceAtItsEnd) {
  const AcDbObjectId a = AddPlanMark(0), b = AddPlanMark(10);
  AcDbObjectId line;
  ASSERT_EQ(AppendEntity(new AcDbLine({0, 20, 0}, {5, 20, 0}), nullptr, 0, &line), Acad::eOk);

  // Lines: the command, two picks, an empty line to end the selection, a base point and a second
  // point, a displacement of (5, 5).
  zktest::RunLines({L"MOVE", Pick(a), Pick(b), L"", L"0,0", L"5,5"});
  for (AcDbObjectId id : {a, b}) {
    // Exactly one each: the transform in the body and one refresh after commandEnded, none during
    // the body and none repeated.
    EXPECT_EQ(changes_.inBody[id], 1) << "transformed once";
    EXPECT_EQ(changes_.atEnd[id], 1) << "refreshed once, after the body";
    EXPECT_FALSE(IsCollectedId(id));
  }

  // Nothing collected: the end of MOVE leaves every object alone.
  changes_.inBody.clear();
  changes_.atEnd.clear();
  zktest::RunLines({L"MOVE", Pick(line), L"", L"0,0", L"5,5"});
  EXPECT_EQ(changes_.inBody[line], 1);
  // No object at all is modified after the second MOVE's commandEnded, not even the marks of the
  // first.
  EXPECT_TRUE(changes_.atEnd.empty());
}

TEST_F(ReactorsInProcess, ACopiedSectionMarkHasItsOwnHandleWhenCopyEnds) {
  QBdimHeight* mark = zktest::NewHeightMark(pGlobDimOptions->heightSet, 0, HDIM_KIND_MARK, {0, 3, 0}, {2, 3, 0});
  AcDbObjectId original;
  ASSERT_EQ(AppendEntity(mark, nullptr, 0, &original), Acad::eOk);
  {
    // Writing outside a command needs a write lock of the document; the scope releases it before
    // COPY runs.
    zktest::DocumentWriteLock lock;
    ASSERT_EQ(acdbOpenObject(mark, original, AcDb::kForWrite), Acad::eOk);
    // The original stores its own handle text, so a copy starts out carrying the original's handle
    // and only the copy end can give it its own.
    mark->SetString(IND_S_HDimOwnHandle, mark->OwnHandleText());
    mark->close();
  }

  // Cleared so only the mark that COPY appends is listed; the original was appended earlier in
  // this test.
  changes_.marks.clear();
  zktest::RunLines({L"COPY", Pick(original), L"", L"0,0", L"10,0"});
  ASSERT_EQ(changes_.marks.size(), 1u);
  for (AcDbObjectId id : {original, changes_.marks[0]}) {
    ASSERT_EQ(acdbOpenObject(mark, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(mark->GetString(IND_S_HDimOwnHandle).GetString()), id.handle().text());
    mark->close();
  }
}

TEST_F(ReactorsInProcess, SaveAndPlotHideTheDisplayAidsAndTakeThemBackFromThePalette) {
  std::pair<int, int> duringPlot{-1, -1};
  // The reactors key on the command's name only.
  zhost::CommandProcessor::instance().addBuiltin(L"PLOT", [&] { duringPlot = PhaseSpy::DisplayAids(); });
  const std::wstring file = zhost::FromUtf8(appData_.file("plan.dwg"));
  // checked are the palette's two check boxes, before the flags set before the command, during the
  // flags seen by beginSave or the PLOT builtin, after the flags once the command is over.
  struct Case {
    const wchar_t* command;
    bool palette;
    std::pair<int, int> checked, before, during, after;
  };
  // Example: QSAVE with the palette, checked {1, 0}, before {1, 1}, runs with {0, 0} and ends with
  // {1, 0}, the palette's boxes and not the earlier flags; PLOT without palette hides the sum even
  // while the points are hidden, where QSAVE changes nothing.
  const std::vector<Case> cases = {
      // Without a palette nothing brings them back.
      {L"SAVEAS", false, {0, 0}, {1, 1}, {0, 0}, {0, 0}},
      // A save switches only while the measured points show.
      {L"QSAVE", false, {0, 0}, {0, 1}, {0, 1}, {0, 1}},
      {L"QSAVE", true, {1, 0}, {1, 1}, {0, 0}, {1, 0}},
      {L"QSAVE", true, {0, 1}, {0, 0}, {0, 0}, {0, 1}},
      {L"PLOT", false, {0, 0}, {0, 1}, {0, 0}, {0, 0}},
      {L"PLOT", true, {1, 1}, {1, 1}, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zhost::ToUtf8(c.command) + (c.palette ? " with palette" : ""));
    if (c.palette) {
      // With the palette open the after pair is taken from these two check boxes.
      ASSERT_TRUE(StartApp(false));
      dlgMyApp->CheckDlgButton(IDC_CHK_INPUTPOINTS, c.checked.first);
      dlgMyApp->CheckDlgButton(IDC_CHK_SUMOFDIM, c.checked.second);
    } else {
      // Without the palette the app is ended, so a palette of an earlier case cannot take the
      // flags back.
      EndApp(true, false);
    }
    SetDisplayAids(c.before.first, c.before.second);
    // Reset so that a case whose save or plot never reports keeps {-1, -1} rather than the values
    // of the case before.
    phase_.duringSave = duringPlot = {-1, -1};
    std::vector<std::wstring> lines = {c.command};
    // Only SAVEAS asks for a file name; QSAVE and PLOT get the command alone.
    if (std::wstring(c.command) == L"SAVEAS") lines.push_back(file);
    zktest::RunLines(lines);
    // PLOT cases read the builtin's record, the save cases the beginSave record.
    EXPECT_EQ(std::wstring(c.command) == L"PLOT" ? duringPlot : phase_.duringSave, c.during);
    EXPECT_EQ(PhaseSpy::DisplayAids(), c.after);
  }
  // Ends the palette that the last case opened.
  EndApp(true, false);
}

TEST_F(ReactorsInProcess, TextWrapperFormatsItsTextUnlessTheReactorsArePaused) {
  ASSERT_TRUE(StartApp(false));
  for (int paused : {0, 1}) {
    SCOPED_TRACE(paused ? "paused" : "listening");
    changes_.texts.clear();
    // Paused only around the command and cleared right after it, before the assertions, so a
    // failed check cannot leave the reactors paused for later rounds.
    bReactorPaused = paused;
    zktest::RunLines({L"QTRV_ZenkoraText", L"0,2000", L"0", L"Raum"});
    bReactorPaused = 0;
    ASSERT_EQ(changes_.texts.size(), 1u);
    // The text is a Zenkora object only when the reactors were listening while it was made.
    EXPECT_EQ(IsZenkoraObject(changes_.texts[0]), paused == 0);
    // In neither round does the text remain collected after the command.
    EXPECT_FALSE(IsCollectedId(changes_.texts[0]));
  }
  EndApp(true, false);
}

// "ShowAppWindow" as the main INI file has it for the next start.
std::wstring ShownAtNextStart() { return ReadGeneralInfoString(L"ShowAppWindow").GetString(); }

TEST_F(ReactorsInProcess, ClosingTheLastDrawingTakesThePaletteAndRecordsIt) {
  // Only the test's drawing is open.
  std::unique_ptr<AcApDocumentIterator> it(acDocManagerPtr()->newAcApDocumentIterator());
  // Closing the others makes the counts below exact: after NEW there are two drawings.
  for (; !it->done(); it->step())
    if (it->document() != session_.document()) acDocManagerPtr()->closeDocument(it->document(), nullptr);
  // "0" first, so a "1" read later can only have been written by the close.
  WriteGeneralInfoString(L"ShowAppWindow", L"0");
  // QTRV_Zenkora opens the palette, NEW adds the second drawing.
  zktest::RunLines({L"QTRV_Zenkora", L"NEW"});
  ASSERT_NE(dlgMyApp, nullptr);
  ASSERT_EQ(acDocManagerPtr()->documentCount(), 2);
  // Closing one of two drawings keeps the palette but still records it as shown for the next
  // start.
  zktest::RunLines({L"CLOSE"});
  EXPECT_NE(dlgMyApp, nullptr) << "one drawing is still open";
  EXPECT_EQ(ShownAtNextStart(), L"1");
  // Reset again so the second check proves that closing the last drawing writes "1" as well.
  WriteGeneralInfoString(L"ShowAppWindow", L"0");
  zktest::RunLines({L"CLOSE"});
  EXPECT_EQ(acDocManagerPtr()->documentCount(), 0);
  // Closing the last drawing takes the palette away.
  EXPECT_EQ(dlgMyApp, nullptr);
  EXPECT_EQ(ShownAtNextStart(), L"1");
}

TEST_F(ReactorsInProcess, StopLeavesNoDrawingWatched) {
  AcDbDatabase* first = session_.database();
  // NEW makes the second drawing current, so the module watches two databases.
  zktest::RunLines({L"NEW"});
  AcDbDatabase* second = acDocManagerPtr()->curDocument()->database();
  ASSERT_NE(first, second);
  // Counted before Stop; one fewer on each afterwards means each drawing had exactly one reactor
  // of the module and Stop removed it.
  const size_t firstBefore = first->reactors().size(), secondBefore = second->reactors().size();
  zktest::RunLines({L"QTRV_DRStop"});
  EXPECT_EQ(first->reactors().size(), firstBefore - 1);
  EXPECT_EQ(second->reactors().size(), secondBefore - 1);
  // Started again so later tests find the drawings watched.
  zktest::RunLines({L"QTRV_DRStart"});
}

}  // namespace
