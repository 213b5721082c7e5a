// One drawing file, two holders: a drawing open in a document and the same file read into a side
// database cannot overwrite each other's changes, and SAVE asks before it replaces a file that
// changed on disk since the drawing was opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/ed/CommandProcessor.h"
#include "host/win/Console.h"
#include "host/win/TextConv.h"
#include "tests/host/ed/EdTestSupport.h"
#include "tests/host/edinput/InputSupport.h"
#include "tests/support/TempDir.h"

namespace {

using zktest::Contains;
using zktest::RunLines;

void AddLine(AcDbDatabase* db) {
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
  line->close();
  space->close();
}

// The number of entities in model space of the drawing file.
int EntitiesInFile(const std::string& path) {
  std::wstring error;
  std::unique_ptr<AcDbDatabase> db(zhost::ReadDrawingFile(zhost::FromUtf8(path), error));
  if (!db) return -1;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  int count = 0;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  for (; it && !it->done(); it->step()) ++count;
  delete it;
  space->close();
  return count;
}

class SideDatabaseFile : public zktest::DrawingTest {
 protected:
  void SetUp() override {
    zktest::DrawingTest::SetUp();
    docs = acDocManagerPtr();
    path = dir.file("plan.dwg");
    AcDbDatabase drawing(true, true);
    AddLine(&drawing);
    std::wstring error;
    ASSERT_EQ(zhost::WriteDrawingFile(&drawing, zhost::FromUtf8(path), error), Acad::eOk);
    std::wstring openError;
    doc = docs->openDocument(zhost::FromUtf8(path), &openError);
    ASSERT_NE(doc, nullptr) << zhost::ToUtf8(openError);
  }

  // The document's drawing gets a line, as a command would add it.
  void AddLineToDocument() {
    docs->lockDocument(doc);
    AddLine(doc->database());
    docs->unlockDocument(doc);
  }

  // Another program saves the file: a drawing with `lines` lines written over it.
  void SaveFromElsewhere(int lines) {
    AcDbDatabase drawing(true, true);
    for (int i = 0; i < lines; ++i) AddLine(&drawing);
    std::wstring error;
    ASSERT_EQ(zhost::WriteDrawingFile(&drawing, zhost::FromUtf8(path), error), Acad::eOk);
  }

  zktest::TempDir dir;
  std::string path;
  AcApDocManager* docs = nullptr;
  AcApDocument* doc = nullptr;
};

TEST_F(SideDatabaseFile, ASideDatabaseCannotSaveOverTheOpenDocument) {
  AddLineToDocument();
  AcDbDatabase side(false, true);
  ASSERT_EQ(side.readDwgFile(zhost::FromUtf8(path).c_str()), Acad::eOk);
  AddLine(&side);
  AddLine(&side);
  EXPECT_EQ(side.saveAs(zhost::FromUtf8(path).c_str()), Acad::eFileSharingViolation);
  EXPECT_TRUE(Contains(zhost::LastDrawingFileError(), L"is open as a document")) << zhost::ToUtf8(zhost::LastDrawingFileError());
  // The same file under another spelling of its path is the same file.
  const std::wstring dotted = zhost::FromUtf8(dir.path() + "/./plan.dwg");
  EXPECT_EQ(side.saveAs(dotted.c_str()), Acad::eFileSharingViolation);
  EXPECT_EQ(EntitiesInFile(path), 1);

  // The document saves its own changes without a question.
  std::wstring out = RunLines({L"SAVE"});
  EXPECT_TRUE(Contains(out, L"Saved \"")) << zhost::ToUtf8(out);
  EXPECT_EQ(EntitiesInFile(path), 2);
  // Elsewhere the side database saves as usual.
  EXPECT_EQ(side.saveAs(zhost::FromUtf8(dir.file("copy.dwg")).c_str()), Acad::eOk);
  EXPECT_EQ(EntitiesInFile(dir.file("copy.dwg")), 3);
}

TEST_F(SideDatabaseFile, SaveAsksBeforeReplacingAFileChangedOnDisk) {
  AddLineToDocument();
  SaveFromElsewhere(5);
  struct Answer {
    const wchar_t* line;
    int entitiesAfter;
  } answers[] = {{L"", 5}, {L"No", 5}, {L"Yes", 2}};
  for (const Answer& a : answers) {
    std::wstring out = RunLines({L"SAVE", a.line});
    EXPECT_TRUE(Contains(out, L"was changed on disk since this drawing was opened or saved. Replace it? [Yes/No] <No>: "))
        << zhost::ToUtf8(out);
    EXPECT_EQ(EntitiesInFile(path), a.entitiesAfter) << zhost::ToUtf8(a.line);
  }
  // Saved by this drawing now: the next SAVE does not ask.
  std::wstring out = RunLines({L"SAVE"});
  EXPECT_FALSE(Contains(out, L"changed on disk")) << zhost::ToUtf8(out);
  EXPECT_TRUE(Contains(out, L"Saved \"")) << zhost::ToUtf8(out);
}

TEST_F(SideDatabaseFile, TwoSideDatabasesOfOneFileDoNotLoseEachOthersSave) {
  const std::string other = dir.file("other.dwg");
  std::wstring error;
  ASSERT_EQ(zhost::WriteDrawingFile(doc->database(), zhost::FromUtf8(other), error), Acad::eOk);
  AcDbDatabase first(false, true), second(false, true);
  ASSERT_EQ(first.readDwgFile(zhost::FromUtf8(other).c_str()), Acad::eOk);
  ASSERT_EQ(second.readDwgFile(zhost::FromUtf8(other).c_str()), Acad::eOk);
  AddLine(&first);
  ASSERT_EQ(first.saveAs(zhost::FromUtf8(other).c_str()), Acad::eOk);
  ASSERT_EQ(first.saveAs(zhost::FromUtf8(other).c_str()), Acad::eOk) << "its own save is no change on disk";
  AddLine(&second);
  AddLine(&second);
  EXPECT_EQ(second.saveAs(zhost::FromUtf8(other).c_str()), Acad::eFileSharingViolation);
  EXPECT_TRUE(Contains(zhost::LastDrawingFileError(), L"was changed on disk")) << zhost::ToUtf8(zhost::LastDrawingFileError());
  EXPECT_EQ(EntitiesInFile(other), 2);
}

}  // namespace
