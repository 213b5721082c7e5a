// The names the clone, block, reference and layout commands give to the editor reactors and to
// the transformations of the entities they move: the add-on decides by these names what a
// transformation of its entities means.
#include <string>
#include <vector>

#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/ed/EditorReactor.h"
#include "host/ed/SysVars.h"
#include "host/rx/AcRxClass.h"
#include "host/win/Files.h"
#include "host/win/TextConv.h"
#include "tests/host/ed/EdTestSupport.h"
#include "tests/host/edinput/InputSupport.h"
#include "tests/support/TempDir.h"

namespace {

using Log = std::vector<std::wstring>;

// Shared by every NamedLine and static, so it outlives a single test. SetUp empties it last, after
// the fixture's own line is appended, so only transformations made by the commands a test runs
// remain in it.
Log& TransformNames() {
  static Log names;
  return names;
}

// A line that notes the running command's name whenever it is transformed.
class NamedLine : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(NamedLine);
  NamedLine() = default;
  NamedLine(const AcGePoint3d& a, const AcGePoint3d& b) : AcDbLine(a, b) {}
  // Reads CMDNAMES at the moment of the transformation and logs it only when the read succeeds as
  // a string. The name is copied into the log before acutDelString frees it, and the base call
  // still moves the geometry.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override {
    resbuf rb;
    if (acedGetVar(L"CMDNAMES", &rb) == RTNORM && rb.restype == RTSTR) {
      TransformNames().push_back(rb.resval.rstring);
      acutDelString(rb.resval.rstring);
    }
    return AcDbLine::subTransformBy(xform);
  }
};

// Returns a default-constructed NamedLine; the caller owns it.
AcRxObject* MakeNamedLine() { return new NamedLine; }

}  // namespace

ZHOST_RX_HOST_MEMBERS(NamedLine, AcDbLine, MakeNamedLine)

namespace {

// Keeps only the start and end of commands, each as a prefix plus the command name, so one vector
// comparison checks the whole sequence.
class Recorder : public AcEditorReactor {
 public:
  void commandWillStart(const ACHAR* c) override { log.push_back(L"willStart " + std::wstring(c)); }
  void commandEnded(const ACHAR* c) override { log.push_back(L"ended " + std::wstring(c)); }
  Log log;
};

class CloneCommandNames : public zktest::DrawingTest {
 protected:
  void SetUp() override {
    // Registers the class before any NamedLine is created further down in SetUp.
    NamedLine::rxInit();
    zktest::DrawingTest::SetUp();
    oldAppData = zhost::AppDataFolder();
    // Points the application data folder into the test's temporary folder; TearDown puts back the
    // saved value.
    zhost::SetAppDataFolder(zhost::FromUtf8(dir.file("appdata")));
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    // Model space is opened for write only while the document is locked, and both objects are
    // closed before the unlock.
    acDocManagerPtr()->lockDocument(doc);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, doc->database()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    NamedLine* line = new NamedLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
    line->close();
    space->close();
    acDocManagerPtr()->unlockDocument(doc);
    // The recorder joins after the setup, so its log holds only the script's commands.
    acedEditor->addReactor(&recorder);
    TransformNames().clear();
  }
  void TearDown() override {
    acedEditor->removeReactor(&recorder);
    zhost::SetAppDataFolder(oldAppData);
    zktest::DrawingTest::TearDown();
  }
  zktest::TempDir dir;
  std::wstring oldAppData;
  Recorder recorder;
};

TEST_F(CloneCommandNames, ReactorsAndTransformationsSeeEachCommandsOwnName) {
  // A drawing file with one line, to be attached and bound.
  const std::string xref = dir.file("walls.dwg");
  {
    // A side database with default contents and no document. It is written to walls.dwg and
    // destroyed at the end of the block, before XATTACH reads the file.
    AcDbDatabase side(true, true);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, side.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
    ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
    line->close();
    space->close();
    std::wstring error;
    ASSERT_EQ(zhost::WriteDrawingFile(&side, zhost::FromUtf8(xref), error), Acad::eOk);
  }
  // Empty answers end selections. Worked count: model space starts with one NamedLine, and
  // PASTECLIP and DROPGEOM each add a transformed copy, giving three. BLOCK takes all three into
  // B, INSERT places B at 0,0 with scale 1 and rotation 0, and EXPLODE at 5,0 transforms each of
  // the three once, which gives three EXPLODE entries. The line from the drawing file is a plain
  // AcDbLine and logs nothing.
  std::wstring out = zktest::RunLines({
      L"COPYCLIP", L"ALL", L"", L"PASTECLIP", L"100,0", L"DROPGEOM", L"0,0", L"", L"0,50",
      L"BLOCK", L"B", L"0,0", L"ALL", L"", L"INSERT", L"B", L"0,0", L"1", L"", L"0", L"EXPLODE", L"5,0", L"",
      L"XATTACH", zhost::FromUtf8(xref), L"200,0", L"1", L"0", L"XREF", L"?", L"BIND", L"walls",
      L"TILEMODE", L"0", L"PSPACE", L"MSPACE", L"LAYOUT", L"Set", L"Model",
  });
  // Each command must give exactly one willStart and one ended, in script order, with no cancelled
  // or failed entry and no command nested inside another.
  Log expected;
  for (const wchar_t* name : {L"COPYCLIP", L"PASTECLIP", L"DROPGEOM", L"BLOCK", L"INSERT", L"EXPLODE", L"XATTACH",
                              L"XREF", L"BIND", L"TILEMODE", L"PSPACE", L"MSPACE", L"LAYOUT"}) {
    expected.push_back(L"willStart " + std::wstring(name));
    expected.push_back(L"ended " + std::wstring(name));
  }
  EXPECT_EQ(recorder.log, expected) << zhost::ToUtf8(out);
  // BLOCK and INSERT move nothing; every copy placed by a command is transformed under its name.
  EXPECT_EQ(TransformNames(), (Log{L"PASTECLIP", L"DROPGEOM", L"EXPLODE", L"EXPLODE", L"EXPLODE"}))
      << zhost::ToUtf8(out);
}

}  // namespace
