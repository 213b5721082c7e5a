// File and colour dialogs answered by "%file" and "%color": the checks of each answer, refused
// answers that leave the dialog waiting, cancelling, and what CFileDialog reports.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/ed/ColorIndexDialog.h"
#include "host/mfc/ColorDialog.h"
#include "host/mfc/FileDialog.h"
#include "host/win/TextConv.h"
#include "tests/host/dialogs/TestResources.h"
#include "tests/host/ed/EdTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

// The ZKFILE builtin reads open, flags and initial when it runs, not when it is registered, so a
// test changes them before running it; its results land in the members below.
class FileDialogs : public zktest::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // there.ini is the file that exists; keep.INI in a subfolder has an upper-case extension, so
    // an answer without an extension matches it through the default "INI".
    zktest::WriteFileBytes(dir.file("there.ini"), "[MainOptions]\n");
    zktest::WriteFileBytes(dir.file("sub/keep.INI"), "");
    zhost::CommandProcessor::instance().addBuiltin(L"ZKFILE", [this] {
      // "INI" is the default extension: the expected answers show "new" becoming "new.INI" and
      // "/etc/passwd" becoming "/etc/passwd.INI".
      CFileDialog dlg(open, L"INI", initial.c_str(), flags, L"Ini Datei |*.INI|All|*.*||");
      result = dlg.DoModal();
      path = dlg.GetPathName().str();
      name = dlg.GetFileName().str();
      ext = dlg.GetFileExt().str();
      title = dlg.GetFileTitle().str();
      folder = dlg.GetFolderPath().str();
    });
  }
  // Absolute path inside the temporary folder, converted to a wide string for answers and
  // comparisons.
  std::wstring In(const std::string& name) const { return zhost::FromUtf8(dir.file(name)); }

  zktest::TempDir dir;
  BOOL open = TRUE;
  DWORD flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  std::wstring initial = L"*.ini";
  INT_PTR result = 0;
  std::wstring path, name, ext, title, folder;
};

TEST_F(FileDialogs, RefusedAnswersLeaveTheDialogWaitingForTheNext) {
  struct Row {
    BOOL open;
    DWORD flags;
    std::vector<std::wstring> answers;  // %file lines, %answer lines queued before
    INT_PTR result;
    std::string chosen;  // in the folder; empty when cancelled
    std::wstring says;
  } rows[] = {
      {TRUE, OFN_FILEMUSTEXIST, {L"%file " + In("missing.ini"), L"%file " + In("there.ini")}, IDOK, "there.ini",
       L"missing.ini\" refused: the file does not exist."},
      {TRUE, OFN_FILEMUSTEXIST, {L"%file " + In("sub\\keep")}, IDOK, "sub/keep.INI", L"[file open] -> \""},
      {TRUE, 0, {L"%file " + In("new")}, IDOK, "new.INI", L"[file open] -> \""},
      {TRUE, OFN_FILEMUSTEXIST, {L"%file /etc/passwd"}, IDCANCEL, "",
       L"\"/etc/passwd.INI\" refused: it lies outside the current, temporary, application-data and dialog folders."},
      {TRUE, OFN_FILEMUSTEXIST, {L"%file " + In("sub")}, IDCANCEL, "", L"\"" + In("sub") + L"\" refused: it is a folder."},
      {FALSE, 0, {L"%file " + In("sub.d/x.ini")}, IDCANCEL, "", L"refused: its folder does not exist."},
      {FALSE, 0, {L"%file \"" + In("my file.ini") + L"\""}, IDOK, "my file.ini", L"[file save] -> \""},
      {FALSE, OFN_OVERWRITEPROMPT, {L"%answer no", L"%answer yes", L"ZKFILE", L"%file " + In("there.ini"), L"%file " + In("there.ini")},
       IDOK, "there.ini", L"[Confirm Save As] (warning) there.ini already exists.\nDo you want to replace it?"},
      {FALSE, OFN_OVERWRITEPROMPT, {L"%file cancel"}, IDCANCEL, "", L"[file save] cancelled"},
      {FALSE, 0, {}, IDCANCEL, "", L"[file save] cancelled"},
  };
  for (const Row& row : rows) {
    open = row.open;
    flags = row.flags;
    std::vector<std::wstring> lines = row.answers;
    // Puts the command first unless the row places it itself, so the answers are there before the
    // dialog opens.
    if (std::find(lines.begin(), lines.end(), L"ZKFILE") == lines.end()) lines.insert(lines.begin(), L"ZKFILE");
    std::wstring out = zktest::RunLines(lines);
    EXPECT_EQ(result, row.result) << out;
    EXPECT_EQ(path, row.chosen.empty() ? L"" : In(row.chosen)) << out;
    // The expected text only has to occur somewhere in the output, so a row can name just one
    // refusal or prompt.
    EXPECT_TRUE(zktest::Contains(out, row.says)) << row.says << "\n" << out;
  }
}

TEST_F(FileDialogs, TheDialogShowsItsSettingsAndReportsThePathInParts) {
  open = FALSE;
  flags = OFN_OVERWRITEPROMPT;
  // initial is a full path here; the expected output shows it split into the folder the dialog
  // starts in and the name.
  initial = In("there.ini");
  std::wstring out = zktest::RunLines({L"%file new", L"ZKFILE"});  // queued before the dialog opens
  EXPECT_TRUE(zktest::Contains(out, L"[file save] \"Save As\" in \"" + zhost::FromUtf8(dir.path()) + L"\" name \"" + initial +
                                        L"\" filters \"Ini Datei \" (*.INI), \"All\" (*.*) ext \"INI\"\n")) << out;
  ASSERT_EQ(result, IDOK) << out;
  EXPECT_EQ(name, L"new.INI");  // a relative name is in the current folder
  EXPECT_EQ(ext, L"INI");
  EXPECT_EQ(title, L"new");
  EXPECT_EQ(path, folder + L"/new.INI");
}

TEST_F(FileDialogs, NeitherDotsNorLinksLeadOutOfTheAllowedPlaces) {
  // The link points out of the temporary folder, so a path that starts inside it is still refused,
  // just like the one climbing out through "..".
  ASSERT_EQ(symlink("/etc", dir.file("link").c_str()), 0);
  for (const std::wstring& answer : {In("sub/../../../../../../etc/passwd"), In("link/passwd")}) {
    std::wstring out = zktest::RunLines({L"ZKFILE", L"%file " + answer});
    EXPECT_EQ(result, IDCANCEL) << out;
    EXPECT_TRUE(zktest::Contains(out, L"refused: it lies outside the current, temporary, application-data and dialog folders.")) << out;
  }
}

class ColorDialogs : public zktest::DialogFixture {};

// acedSetColorDialog gets colour 3 in and out, the flag allowing 0 (ByBlock) and 256 (ByLayer),
// and 7, shown as the layer colour; when nothing is chosen the colour stays 3.
TEST_F(ColorDialogs, TheIndexDialogTakesIndicesItAllows) {
  struct Row {
    bool meta;
    std::vector<std::wstring> answers;
    bool chosen;
    int color;
    const wchar_t* says;
  } rows[] = {
      {false, {L"%color 5"}, true, 5, L"[color index] -> 5"},
      {false, {L"%color 256", L"%color 0", L"%color 9"}, true, 9, L"[color index] \"0\" refused: ByBlock and ByLayer are not allowed here."},
      {true, {L"%color 256"}, true, 256, L"[color index] current 3 (layer colour 7; ByBlock and ByLayer allowed)"},
      {true, {L"%color 10,20,30"}, false, 3, L"\"10,20,30\" refused: this dialog takes a colour index from 1 to 255."},
      {true, {L"%color 300"}, false, 3, L"%color expects a colour index from 0 to 256, R,G,B (each 0 to 255) or cancel, not \"300\"."},
      {true, {L"%color cancel"}, false, 3, L"[color index] cancelled"},
  };
  for (const Row& row : rows) {
    int color = 3;
    bool chosen = false;
    std::wstring out = zktest::WithAnswers(row.answers, [&] { chosen = acedSetColorDialog(color, row.meta, 7); });
    EXPECT_EQ(chosen, row.chosen) << out;
    EXPECT_EQ(color, row.color) << out;
    EXPECT_TRUE(zktest::Contains(out, row.says)) << row.says << "\n" << out;
  }
}

// The dialog starts at RGB(1,2,3) and keeps it on cancel; index 1 becomes 255,0,0, spaces around
// the commas are allowed, and 256, a component of 256 or only two components cancel.
TEST_F(ColorDialogs, TheColourDialogTakesRgbOrAnIndexAsItsColour) {
  struct Row {
    std::wstring answer;
    INT_PTR result;
    COLORREF color;
    const wchar_t* says;
  } rows[] = {
      {L"%color 10, 20 ,30", IDOK, RGB(10, 20, 30), L"[color] -> 10,20,30"},
      {L"%color 1", IDOK, RGB(255, 0, 0), L"[color] -> 255,0,0"},
      {L"%color 256", IDCANCEL, RGB(1, 2, 3), L"[color] \"256\" refused: ByBlock and ByLayer are no colours here."},
      {L"%color 1,2,256", IDCANCEL, RGB(1, 2, 3), L"%color expects a colour index"},
      {L"%color 1,2", IDCANCEL, RGB(1, 2, 3), L"%color expects a colour index"},
  };
  for (const Row& row : rows) {
    INT_PTR result = 0;
    COLORREF color = 0;
    std::wstring out = zktest::WithAnswers({row.answer}, [&] {
      CColorDialog dlg(RGB(1, 2, 3));
      result = dlg.DoModal();
      color = dlg.GetColor();
    });
    EXPECT_EQ(result, row.result) << out;
    EXPECT_EQ(color, row.color) << out;
    // Every run first prints the starting colour, whatever the answer is.
    EXPECT_TRUE(zktest::Contains(out, L"[color] current 1,2,3\n")) << out;
    EXPECT_TRUE(zktest::Contains(out, row.says)) << row.says << "\n" << out;
  }
}

}  // namespace
