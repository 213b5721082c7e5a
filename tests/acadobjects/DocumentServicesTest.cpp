// Files and drawings on disk (saving, reading into the cache, file checks) and the system
// variables the services read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acadobjects/DocumentServices.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbDatabase.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/SysVars.h"
#include "host/win/Files.h"
#include "host/win/TextConv.h"
#include "tests/acadobjects/DbServicesFixture.h"

namespace {

class DocumentServicesTest : public DbServicesFixture {
 protected:
  // Joins the fixture's directory and `name` with a forward slash and converts the UTF-8 result to
  // the wide CString that the services take.
  CString Path(const char* name) { return CString(zhost::FromUtf8(dir.path() + "/" + name).c_str()); }
};

// FileExists is expected to hold only for an existing file: a folder, a missing name and an empty
// string all give false. CheckFileExists answers the same way, but on a missing path it writes the
// "nicht gefunden" line to the command transcript rather than opening a box.
TEST_F(DocumentServicesTest, FileChecksTellFilesFromFoldersAndMissingPaths) {
  zktest::WriteFileBytes(dir.path() + "/there.txt", "x");
  EXPECT_TRUE(FileExists(Path("there.txt")));
  EXPECT_FALSE(FileExists(CString(zhost::FromUtf8(dir.path()).c_str())));
  EXPECT_FALSE(FileExists(Path("missing.dwg")));
  EXPECT_FALSE(FileExists(L""));
  EXPECT_TRUE(CheckFileExists(Path("there.txt")));
  // A successful check shows no message box.
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_FALSE(CheckFileExists(Path("missing.dwg")));
  EXPECT_NE(Transcript().find(L"Datei '" + std::wstring(Path("missing.dwg").GetString()) + L"' nicht gefunden..."),
            std::wstring::npos);
}

// Only the end of the file name decides, and case does not matter, so ".DWG" counts as a drawing.
// A ".dxf" name, an empty name and a null database all count as not DWG.
TEST_F(DocumentServicesTest, IsNotDwgLooksAtTheFileNameEnd) {
  auto db = SideDatabase();
  struct Case {
    const wchar_t* name;
    bool notDwg;
  } cases[] = {{L"C:\\a\\plan.DWG", false}, {L"plan.dwg", false}, {L"plan.dxf", true}, {L"", true}};
  for (const Case& c : cases) {
    // The same side database is reused, so only its file name changes from case to case.
    db->setFileName(c.name);
    EXPECT_EQ(IsNotDwg(db.get()), c.notDwg) << c.name;
  }
  EXPECT_TRUE(IsNotDwg(nullptr));
}

TEST_F(DocumentServicesTest, SavedDrawingsAreReadOnceIntoTheCache) {
  auto db = SideDatabase();
  const AcDbObjectId line = AddLine(db.get());
  const CString path = Path("Plan.dwg");
  ASSERT_EQ(SaveAs(db.get(), path), Acad::eOk);
  ASSERT_TRUE(FileExists(path));

  CExternalDwgCache cache;
  const CString handle(line.handle().text().c_str());
  // The text after the colon is an entity handle. The part before it names the file that is read
  // into the cache.
  AcDbDatabase* read = GetExternalDwg(cache, path + L":" + handle);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(cache.drawings.GetSize(), 1);
  // The drawing is read as a bare database, with no document opened for it.
  EXPECT_FALSE(read->hasDocument());
  EXPECT_FALSE(Handle2ObjectId(read, handle).isNull());
  // The bare path returns the same pointer and adds no entry, so the handle suffix does not change
  // which cached drawing is found.
  EXPECT_EQ(GetExternalDwg(cache, path), read);  // cached
  EXPECT_EQ(cache.drawings.GetSize(), 1);

  zktest::WriteFileBytes(dir.path() + "/broken.dwg", "not a drawing");
  zktest::WriteFileBytes(dir.path() + "/plan.txt", "x");
  // Unreadable bytes, a missing file and a non-DWG name each give null, and none of them is added
  // to `drawings`.
  EXPECT_EQ(GetExternalDwg(cache, Path("broken.dwg") + L":1A"), nullptr);
  EXPECT_EQ(GetExternalDwg(cache, Path("missing.dwg")), nullptr);
  EXPECT_EQ(GetExternalDwg(cache, Path("plan.txt")), nullptr);
  EXPECT_EQ(cache.drawings.GetSize(), 1);

  // A file that could not be read is not read again while the cache lives, even when it became
  // readable; a new cache reads it.
  zktest::WriteFileBytes(dir.path() + "/broken.dwg", zktest::ReadFileBytes(dir.path() + "/Plan.dwg"));
  // The failure is remembered, so the copied valid bytes are not tried while this cache lives.
  EXPECT_EQ(GetExternalDwg(cache, Path("broken.dwg") + L":1A"), nullptr);
  // Freeing empties `drawings` and also forgets the failed paths, so the next call reads
  // broken.dwg afresh.
  FreeExternalDwgs(cache);
  EXPECT_EQ(cache.drawings.GetSize(), 0);
  EXPECT_NE(GetExternalDwg(cache, Path("broken.dwg")), nullptr);
  // Frees the cache again so that no read drawing outlives the test.
  FreeExternalDwgs(cache);
}

TEST_F(DocumentServicesTest, SaveAsWritesTheFileUnderTheNameItHasOnDisk) {
  auto db = SideDatabase();
  ASSERT_EQ(SaveAs(db.get(), Path("Plan.dwg")), Acad::eOk);
  const std::string before = zktest::ReadFileBytes(dir.path() + "/Plan.dwg");
  AddLine(db.get());
  ASSERT_EQ(SaveAs(db.get(), Path("PLAN.dwg")), Acad::eOk);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // Collects every directory entry whose name equals plan.dwg, ignoring case.
    if (CString(zhost::FromUtf8(name).c_str()).CompareNoCase(L"plan.dwg") == 0) names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Plan.dwg"}));  // no second file in another case
  // The contents changed because a line was added between the two saves.
  EXPECT_NE(zktest::ReadFileBytes(dir.path() + "/Plan.dwg"), before);

  // Saving into a folder that does not exist returns a status other than eOk and prints "Save
  // error" to the transcript.
  EXPECT_NE(SaveAs(db.get(), Path("no/such/folder/plan.dwg")), Acad::eOk);
  EXPECT_NE(Transcript().find(L"\nSave error: "), std::wstring::npos);
}

TEST_F(DocumentServicesTest, SystemVariablesAreReadByTypeAndGiveZeroWhenUnknown) {
  NewDocument();
  // Unknown names give zero from both the integer reader and the double reader.
  EXPECT_EQ(GetAcadVarI(L"NO_SUCH_VARIABLE"), 0);
  EXPECT_EQ(GetAcadVarD(L"NO_SUCH_VARIABLE"), 0.0);
  // A new document starts with TILEMODE 1, which is neither paper space nor a floating viewport.
  EXPECT_EQ(GetAcadVarI(L"TILEMODE"), 1);
  EXPECT_FALSE(IsPaperSpace());
  EXPECT_FALSE(IsInFloatingViewport());

  zhost::SysVars& vars = zhost::SysVars::instance();
  // The current values are kept so they can be put back at the end, leaving the singleton as other
  // tests expect it.
  zhost::SysVarValue tilemode, cvport;
  vars.get(L"TILEMODE", tilemode);
  vars.get(L"CVPORT", cvport);
  // With TILEMODE 0, CVPORT 1 reads as paper space. CVPORT 3 reads as a floating viewport and not
  // as paper space.
  vars.set(L"TILEMODE", zhost::SysVarValue::Int(0));
  vars.set(L"CVPORT", zhost::SysVarValue::Int(1));
  EXPECT_TRUE(IsPaperSpace());
  EXPECT_FALSE(IsInFloatingViewport());
  vars.set(L"CVPORT", zhost::SysVarValue::Int(3));
  EXPECT_FALSE(IsPaperSpace());
  EXPECT_TRUE(IsInFloatingViewport());
  vars.set(L"TILEMODE", tilemode);
  vars.set(L"CVPORT", cvport);

  // With no command running, the active command is an empty CString, even when the add-on's own
  // commands are included.
  EXPECT_EQ(GetActiveCommand(true), CString());
  EXPECT_FALSE(IsAutoCADLT());
}

TEST_F(DocumentServicesTest, ActiveCommandsHideTheAddOnsOwnUnlessAsked) {
  NewDocument();
  CString own, ownIncluded, foreign;
  zhost::CommandProcessor& processor = zhost::CommandProcessor::instance();
  // During QTRV_PROBE, asking without the add-on's own commands gives an empty name, and asking
  // with them gives the name. The name comes back in upper case although the command was typed in
  // lower case.
  processor.addBuiltin(L"QTRV_PROBE", [&] {
    own = GetActiveCommand(false);
    ownIncluded = GetActiveCommand(true);
  });
  // ZKPROBE is reported even when the add-on's own commands are excluded.
  processor.addBuiltin(L"ZKPROBE", [&] { foreign = GetActiveCommand(false); });
  ASSERT_TRUE(processor.runCommand(L"qtrv_probe"));
  ASSERT_TRUE(processor.runCommand(L"ZKPROBE"));
  EXPECT_EQ(own, CString());
  EXPECT_EQ(ownIncluded, CString(L"QTRV_PROBE"));
  EXPECT_EQ(foreign, CString(L"ZKPROBE"));
}

TEST_F(DocumentServicesTest, AnnotationScaleComesFromTheDrawing) {
  AcDbDatabase* db = NewDocument()->database();
  // A fresh document gives a scale of 1.0. CANNOSCALE "1:50" gives 1/50 = 0.02.
  EXPECT_EQ(GetCurAnnotationScale(db), 1.0);
  auto side = SideDatabase();
  side->extraHeaderVariables()[L"CANNOSCALE"] = L"1:50";
  EXPECT_DOUBLE_EQ(GetCurAnnotationScale(side.get()), 0.02);
  // The name check ignores case, including for ß. A ratio name and a null pointer are both
  // rejected.
  EXPECT_TRUE(IsAnnotativeScaleName(L"bmaß"));
  EXPECT_TRUE(IsAnnotativeScaleName(L"BMAß"));
  EXPECT_FALSE(IsAnnotativeScaleName(L"1:100"));
  EXPECT_FALSE(IsAnnotativeScaleName(nullptr));
}

}  // namespace
