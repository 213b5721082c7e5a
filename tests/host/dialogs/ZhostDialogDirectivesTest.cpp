// The dialog and menu directives in a zhost run without modules: no dialog is open, so they say
// so, queue the menu answer, and the script runs to its end. The file and colour dialogs of the
// host's LISP take "%file" and "%color" answers.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

// Has reports whether part occurs anywhere in text. An empty part always matches, because find
// returns 0 for it.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The run uses --no-modules, so no dialog 129 can be open. Both %dialog 129 lines must each be
// echoed and followed directly by the "nothing done" reply. "%dialog x" has no action and gets the
// usage line. The %menu answer is only queued. The LINE command after them must still prompt
// "Specify next point", which shows the script went on past every directive.
TEST(ZhostDialogDirectives, DirectivesWithoutAnOpenDialogSaySoAndTheScriptGoesOn) {
  zktest::TempDir dir;
  std::string script = zktest::WriteScript(dir.file("dialogs.scr"), {
      "%dialog 129 print",
      "%dialog 129 click 1023",
      "%dialog x",
      "%menu 32788",
      "LINE", "0,0", "5,5", "",
  });
  auto r = zktest::RunZhost({"--no-modules", script});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "%dialog 129 print\n%dialog: no dialog 129 is open; nothing done.\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "%dialog 129 click 1023\n%dialog: no dialog 129 is open; nothing done.\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "%dialog expects ID set|select|check|click|menu|close|print")) << r.out;
  EXPECT_TRUE(Has(r.out, "%menu \"32788\" is queued for the next pop-up menu.")) << r.out;
  EXPECT_TRUE(Has(r.out, "Specify next point")) << r.out;
}

// Each %color or %file line that follows a dialog call is read as that dialog's answer, as the
// expected output shows. %color 300 (above 256) and a bare %file are refused on their own lines.
// getfiled with "ini" appends the extension, so "missing" is refused as missing.ini and "options"
// is accepted as options.ini. acad_colordlg refuses 0 and then takes 40. The save and colour
// dialogs given "cancel" return nil. The final princ prints "<dir>/options.ini 40".
TEST(ZhostDialogDirectives, FileAndColourDialogsTakeTheScriptsAnswers) {
  zktest::TempDir dir;
  zktest::WriteFileBytes(dir.file("options.ini"), "[MainOptions]\n");
  std::string script = zktest::WriteScript(dir.file("dialogs.scr"), {
      "%color 300",
      "%file",
      "(setq f (getfiled \"Options\" \"\" \"ini\" 0))",
      "%file " + dir.file("missing"),
      "%file " + dir.file("options"),
      "(setq c (acad_colordlg 3 nil))",
      "%color 0",
      "%color 40",
      "(getfiled \"Save\" \"\" \"ini\" 1)",
      "%file cancel",
      "(acad_colordlg 3)",
      "(princ (strcat f \" \" (itoa c)))",
  });
  auto r = zktest::RunZhost({"--no-modules", script});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string lines[] = {
      "%color expects a colour index from 0 to 256, R,G,B (each 0 to 255) or cancel, not \"300\".\n",
      "%file expects a path or cancel.\n",
      "[file open] \"Options\" in \"",
      "[file open] \"" + dir.file("missing.ini") + "\" refused: the file does not exist.\n",
      "[file open] -> \"" + dir.file("options.ini") + "\"\n",
      "[color index] \"0\" refused: ByBlock and ByLayer are not allowed here.\n%color 40\n[color index] -> 40\n",
      "[file save] cancelled\nnil\n",
      "[color index] cancelled\nnil\n",
      dir.file("options.ini") + " 40",
  };
  // Each expected piece is checked on its own, so the pieces may appear in any order. A failure
  // prints the missing piece and then the whole output.
  for (const std::string& line : lines) EXPECT_TRUE(Has(r.out, line)) << line << "\n" << r.out;
}

}  // namespace
