// The host's own context menu in real zhost runs: a right click that no filter takes opens it,
// it offers what fits the moment (repeat and the edits of the selection at the command prompt,
// Enter and Cancel in a command), "%menu" chooses, and the drawing left shows what the choice did.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/win/TextConv.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The entities (not erased) in the model space of the drawing file; -1 when it cannot be read.
int ModelSpaceEntities(const std::string& dwg) {
  std::wstring error;
  std::unique_ptr<AcDbDatabase> db(zhost::ReadDrawingFile(zhost::FromUtf8(dwg), error));
  if (!db) return -1;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  int n = 0;
  for (AcDbObjectId id : space->entityIds())
    if (!id.isErased()) ++n;
  space->close();
  return n;
}

TEST(HostContextMenu, TheChoiceIsTheUsersInput) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // after a line from 0,0 to 10,0
    std::vector<std::string> shown;  // menu lines
    int entities;
  };
  const std::vector<Case> cases = {
      {"nothing selected: the edits are grey",
       {"%rclick 5,0", "%menu Erase"},
       {"  1 Repeat LINE\n  2 Erase (grey)\n", "refused: the item is grey"},
       1},
      {"the selection erased", {"%click 5,0", "%rclick 5,0", "%menu Erase"}, {"-> 2 Erase\nCommand: ERASE"}, 0},
      {"the selection copied", {"%click 5,0", "%rclick 50,50", "%menu Copy", "0,0", "0,5"}, {"-> 4 Copy"}, 2},
      {"the last command repeated", {"%rclick 50,50", "%menu Repeat LINE", "0,5", "10,5", ""}, {"-> 1 Repeat LINE"}, 2},
      {"Cancel at the prompt drops the selection",
       {"%click 5,0", "%rclick 5,0", "%menu 8", "ERASE", "50,50", ""},
       {"-> 8 Cancel"},
       1},
      {"no answer: the menu closes", {"%rclick 5,0", "CIRCLE", "0,0", "5"}, {"-> cancelled (no answer)"}, 2},
      {"Enter in a command", {"LINE", "0,5", "10,5", "%rclick 50,50", "%menu Enter", "20,20"},
       {"  6 Enter\n  7 Cancel\n", "-> 6 Enter"}, 2},
      {"Cancel in a command", {"LINE", "0,5", "%rclick 50,50", "%menu Cancel", "20,20"}, {"-> 7 Cancel"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zktest::TempDir dir;
    std::vector<std::string> lines = {"LINE", "0,0", "10,0", ""};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    const std::string dwg = dir.file("out.dwg");
    const zktest::ZhostResult run =
        zktest::RunZhost({"--no-modules", "--save", dwg, zktest::WriteScript(dir.file("run.scr"), lines)});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    for (const std::string& part : c.shown) EXPECT_TRUE(Has(run.out, part)) << part << "\n" << run.out;
    EXPECT_EQ(ModelSpaceEntities(dwg), c.entities) << run.out;
  }
}

}  // namespace
