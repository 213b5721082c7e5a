// The module's commands in the real host program: every name answers in any case, the palette is
// prepared before and restored after a chain creation, and unloading the module takes the
// commands away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

namespace fs = std::filesystem;

// Searches raw bytes, so the UTF-8 prompts below match the host's output byte for byte.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Upper(std::string s) {
  // Each byte goes through unsigned char so that bytes above 127 in UTF-8 text reach toupper as
  // non-negative values; in the default C locale only ASCII letters change.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
std::string Lower(std::string s) {
  // Same byte handling as Upper, with tolower.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// What the command typed as `typed` printed: from its echo to the next command prompt. Empty
// when the echo is not in the transcript; `from` moves past the echo.
std::string CommandOutput(const std::string& out, const std::string& typed, size_t& from) {
  // The newline ends the match at the typed name, so "QTRV_Hdim" does not find the echo of
  // "QTRV_HdimPlan".
  const std::string echo = "Command: " + typed + "\n";
  const size_t at = out.find(echo, from);
  // Returns a marker starting with "<no echo" that callers test for, and leaves `from` where it
  // was.
  if (at == std::string::npos) return "<no echo of " + typed + ">";
  const size_t begin = at + echo.size();
  const size_t end = out.find("Command: ", begin);
  // `from` moves to just past this echo, so a second call for the same name finds its next echo,
  // as the SelectZenkoraObjects test relies on.
  from = begin;
  // With no later prompt, the rest of the output is taken.
  return out.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// UTF-8 encoded prompt texts, matched against the transcript as raw bytes.
const char* const kSelectHostDims = "AutoCAD Ma\xC3\x9F" "ketten -> Zenkora Ma\xC3\x9F" "ketten  w\xC3\xA4hlen...";
const char* const kSelectChains = "Zenkro Ma\xC3\x9F" "ketten zum Aktualisieren w\xC3\xA4hlen...";
const char* const kSelectToUpdate = "Ma\xC3\x9F" "ketten zum Aktualisieren w\xC3\xA4hlen...";
const char* const kFirstPoint = "Erster Ma\xC3\x9F" "punkt: ";
const char* const kPlanMarkPoint = "Grundri\xC3\x9F-HK Ma\xC3\x9F" "punkt:";
const char* const kGroupBase = "Bezugsebene der Schnitt-HK-Gruppe:";
const char* const kPickObject = "Objekt zur Ausrichtung der Ma\xC3\x9F" "kette zeigen:";
const char* const kPickAny = "W\xC3\xA4hlen...\nSelect objects: ";
const char* const kPickChains = "Ma\xC3\x9F" "ketten w\xC3\xA4hlen...\nW\xC3\xA4hlen...\nSelect objects: ";
// Lines the host prints for a "%dialog 129 print" script line, depending on the palette's state.
const char* const kPaletteVisible = "[dialog 129] \"zenkora\" visible";
const char* const kPaletteHidden = "[dialog 129] \"zenkora\" hidden";
const char* const kNoPalette = "no dialog 129 is open";
// The palette's tab control in mode 2 (mode 3 has a third tab).
const char* const kModeTwoTabs = "1028 tab \"\" sel=0 items=2";

class CommandsRun : public ::testing::Test {
 protected:
  // The module's INI file inside the app-data folder that Run passes to zhost.
  std::string IniPath() const { return dir_.path() + "/appdata/quillbar/zenkora/Zenkora.ini"; }

  zktest::ZhostResult Run(const std::vector<std::string>& lines) {
    // Each run starts from an empty app-data folder, so INI values saved by an earlier run in the
    // same test do not carry over; the preset is written after the clearing.
    fs::remove_all(dir_.file("appdata"));
    if (!presetIni_.empty()) zktest::WriteFileBytes(IniPath(), presetIni_);
    // zhost gets the app-data folder, the module to load and, last, the script file written from
    // `lines`.
    const std::vector<std::string> args = {"--appdata", dir_.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx",
                                           zktest::WriteScript(dir_.file("run.scr"), lines)};
    return zktest::RunZhost(args);
  }

  zktest::TempDir dir_;
  std::string presetIni_;
};

TEST_F(CommandsRun, EveryCommandAnswersToItsGlobalAndLocalNameInAnyCase) {
  struct Row {
    const char* global;
    const char* local;
    std::string expected;              // a text the command prints ("" for none)
    std::vector<std::string> follow;   // lines after the command, before the closing ESC
  };
  // The global and local names differ in some rows, in case only for QTRV_vdim/QTRV_Vdim and
  // completely for QTRV_SelectZenkoraObjects/QTRV_DimSelectObjects.
  const std::vector<Row> rows = {
      {"QTRV_Adim", "QTRV_Adim", kFirstPoint, {}},
      {"QTRV_Hdim", "QTRV_Hdim", kFirstPoint, {}},
      {"QTRV_vdim", "QTRV_Vdim", kFirstPoint, {}},
      {"QTRV_Zenkora", "QTRV_Zenkora", kPaletteVisible, {"%dialog 129 print", "%dialog 129 close"}},
      {"QTRV_Doption", "QTRV_Doption", "[dialog 155] \"Globale Einstellungen: ", {"%dialog 155 click 2"}},
      {"QTRV_SelectZenkoraObjects", "QTRV_DimSelectObjects", "", {}},
      {"QTRV_dimAngular", "QTRV_dimAngular", "", {}},
      {"QTRV_dimRadius", "QTRV_dimRadius", "", {}},
      {"QTRV_dimDiameter", "QTRV_dimDiameter", "", {}},
      {"QTRV_HdimPlan", "QTRV_HdimPlan", kPlanMarkPoint, {}},
      {"QTRV_HdimFront", "QTRV_HdimFront", kGroupBase, {}},
      {"QTRV_dimArc", "QTRV_dimArc", kPickObject, {}},
      {"QTRV_dimReplace", "QTRV_dimReplace", "[dialog 32104] \"Suchen und Ersetzen\" opened (modal)", {}},
      {"QTRV_ZenkoraText", "QTRV_ZenkoraText", "", {}},
      {"QTRV_ZenkoraMText", "QTRV_ZenkoraMText", "", {}},
      {"QTRV_SetZenkoraTexts", "QTRV_SetZenkoraTexts", kSelectToUpdate, {}},
      {"QTRV_SetZenkoraDims", "QTRV_SetZenkoraDims", kSelectToUpdate, {}},
      {"QTRV_UnsetZenkoraTexts", "QTRV_UnsetZenkoraTexts", kSelectToUpdate, {}},
      {"QTRV_DRStart", "QTRV_DRStart", "", {}},
      {"QTRV_DRStop", "QTRV_DRStop", "", {}},
      {"QTRV_DimProp", "QTRV_DimProp", kPickAny, {}},
      {"QTRV_DimPropL", "QTRV_DimPropL", kPickChains, {}},
      {"QTRV_DimPropH", "QTRV_DimPropH", kPickAny, {}},
      {"QTRV_Acad2Zenkora", "QTRV_Acad2Zenkora", kSelectHostDims, {}},
      {"QTRV_Zenkora2Acad", "QTRV_Zenkora2Acad", kSelectChains, {}},
      {"QTRV_ProxyAcad2Zenkora", "QTRV_ProxyAcad2Zenkora", kSelectToUpdate, {}},
  };

  // Each row as registered, in upper case, the local name in lower case and with the "_" prefix.
  std::vector<std::string> script;
  // Each typed name stays paired with its row, in script order, so its output can be checked
  // against the row's expected text.
  std::vector<std::pair<const Row*, std::string>> typed;
  for (const Row& row : rows) {
    for (const std::string& name : {std::string(row.global), Upper(row.global), Lower(row.local),
                                    "_" + std::string(row.local)}) {
      typed.emplace_back(&row, name);
      script.push_back(name);
      script.insert(script.end(), row.follow.begin(), row.follow.end());
      // Closes each command before the next name is typed, so every name starts at a command
      // prompt.
      script.push_back("*cancel*");
    }
  }
  const zktest::ZhostResult run = Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // A name the host did not know would print "Unknown command".
  EXPECT_FALSE(Contains(run.out, "Unknown command")) << run.out;

  // Carried through the loop so that each typed name matches its own echo in script order.
  size_t from = 0;
  for (const auto& [row, name] : typed) {
    const std::string output = CommandOutput(run.out, name, from);
    EXPECT_FALSE(Contains(output, "<no echo")) << name << "\n" << run.out;
    // Rows with an empty expected text are only checked for their echo.
    if (!row->expected.empty()) {
      EXPECT_TRUE(Contains(output, row->expected)) << name << ":\n" << output;
    }
  }
}

TEST_F(CommandsRun, SelectZenkoraObjectsWithoutAPaletteDoesNothing) {
  const char* const selectPrompt = "Ma\xC3\x9F" "ketten zum Aktualisieren w\xC3\xA4hlen...";
  // The same command is typed twice, once before and once after QTRV_Zenkora opens the palette,
  // and the two outputs are told apart by the shared `from`.
  const zktest::ZhostResult run = Run({"QTRV_SelectZenkoraObjects", "%dialog 129 print", "QTRV_Zenkora",
                                       "QTRV_SelectZenkoraObjects", "*cancel*"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  size_t from = 0;
  const std::string withoutPalette = CommandOutput(run.out, "QTRV_SelectZenkoraObjects", from);
  // No prompt and no palette made for it.
  EXPECT_FALSE(Contains(withoutPalette, selectPrompt)) << withoutPalette;
  EXPECT_TRUE(Contains(withoutPalette, kNoPalette)) << withoutPalette;
  // With the palette the same command asks for the chains.
  const std::string withPalette = CommandOutput(run.out, "QTRV_SelectZenkoraObjects", from);
  EXPECT_TRUE(Contains(withPalette, selectPrompt)) << withPalette;
}

TEST_F(CommandsRun, AChainCreationLeavesAVisiblePaletteVisibleAndNoOtherPaletteBehind) {
  for (const char* command : {"QTRV_Hdim", "QTRV_Vdim", "QTRV_Adim"}) {
    // Started without a palette: the creation makes one for its options and removes it again.
    zktest::ZhostResult run = Run({command, "%dialog 129 print", "*cancel*", "%dialog 129 print"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    size_t from = 0;
    std::string output = CommandOutput(run.out, command, from);
    EXPECT_TRUE(Contains(output, kFirstPoint)) << command << "\n" << output;
    EXPECT_TRUE(Contains(output, kPaletteHidden)) << command << "\n" << output;
    // The text after the command's echo also holds the print that comes after the cancel.
    EXPECT_TRUE(Contains(run.out.substr(from), kNoPalette)) << command << "\n" << run.out;

    // Started with the palette open: hidden while the user picks, shown again afterwards.
    run = Run({"QTRV_Zenkora", command, "%dialog 129 print", "*cancel*", "%dialog 129 print"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    from = 0;
    output = CommandOutput(run.out, command, from);
    EXPECT_TRUE(Contains(output, kPaletteHidden)) << command << "\n" << output;
    // Everything from the first "*Cancel*" after the command's echo, so only the palette state
    // after the command is checked.
    const std::string after = run.out.substr(run.out.find("*Cancel*", from));
    EXPECT_TRUE(Contains(after, kPaletteVisible)) << command << "\n" << after;
    // The mode controls are usable again.
    EXPECT_TRUE(Contains(after, "1094 ownerdraw \"\" check=0 visible enabled")) << after;
  }
}

TEST_F(CommandsRun, AChainByFenceLineThroughTheChainCommandFollowsTheSamePaletteRules) {
  // The fence option is switched on in the palette, which is then closed or left open.
  const std::vector<std::string> drawing = {"LINE", "0,-100", "0,100", "", "LINE", "100,-100", "100,100", "",
                                            "QTRV_Zenkora", "%dialog 129 check 1012 1"};
  // The fence from (-10,0) to (110,0) crosses both lines at y=0, and 50,50 is the point answered
  // after the empty line.
  const std::vector<std::string> fence = {"QTRV_Hdim", "-10,0", "110,0", "", "50,50", "%dialog 129 print"};
  // The palette is closed before the command in one run and left open in the other; the expected
  // state after the command differs accordingly.
  for (const bool closed : {true, false}) {
    std::vector<std::string> script = drawing;
    if (closed) script.push_back("%dialog 129 close");
    script.insert(script.end(), fence.begin(), fence.end());
    const zktest::ZhostResult run = Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    size_t from = 0;
    const std::string output = CommandOutput(run.out, "QTRV_Hdim", from);
    EXPECT_TRUE(Contains(output, "Schnittlinie:")) << output;
    EXPECT_TRUE(Contains(output, closed ? kNoPalette : kPaletteVisible)) << closed << "\n" << output;
  }
}

TEST_F(CommandsRun, ArcChainPreparesThePaletteInModeTwoAndRemovesOneItMade) {
  // No palette before: one is made for mode 2, hidden during the pick and destroyed afterwards.
  zktest::ZhostResult run = Run({"QTRV_dimArc", "%dialog 129 print", "*cancel*", "%dialog 129 print"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  size_t from = 0;
  std::string output = CommandOutput(run.out, "QTRV_dimArc", from);
  EXPECT_TRUE(Contains(output, kPickObject)) << output;
  EXPECT_TRUE(Contains(output, kPaletteHidden)) << output;
  EXPECT_TRUE(Contains(output, kModeTwoTabs)) << output;
  EXPECT_TRUE(Contains(run.out.substr(from), kNoPalette)) << run.out;

  // A visible palette in mode 3 is switched to mode 2, hidden during the pick and kept.
  run = Run({"QTRV_Zenkora", "%dialog 129 click 1094", "%menu 3", "QTRV_dimArc", "%dialog 129 print", "*cancel*",
             "%dialog 129 print"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  from = 0;
  output = CommandOutput(run.out, "QTRV_dimArc", from);
  EXPECT_TRUE(Contains(output, kPaletteHidden)) << output;
  EXPECT_TRUE(Contains(output, kModeTwoTabs)) << output;
  const std::string after = run.out.substr(run.out.find("*Cancel*", from));
  EXPECT_TRUE(Contains(after, kPaletteVisible)) << after;
  EXPECT_TRUE(Contains(after, kModeTwoTabs)) << after;
  // The mode the command switched to is what ends up saved in the INI file.
  EXPECT_TRUE(Contains(zktest::ReadFileBytes(IniPath()), "LastMode=2"));
}

TEST_F(CommandsRun, ArcChainRefusedByTheLayerZeroRuleLeavesNoPaletteBehind) {
  // Layer "0" is forbidden in mode 2, and the scale's layer is "0".
  presetIni_ =
      "[MainOptions]\nForbidLayer0=1\nScale=1:100\n"
      "[Scale2Layer]\nItem_0=<Unbekannt>=0=7\nItem_1=1:100=0=7\n";
  const zktest::ZhostResult run = Run({"QTRV_dimArc", "%dialog 129 print", "LINE", "*cancel*"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  size_t from = 0;
  const std::string output = CommandOutput(run.out, "QTRV_dimArc", from);
  EXPECT_TRUE(Contains(output, "Layer \"0\" ist verboten.")) << output;
  EXPECT_FALSE(Contains(output, kPickObject)) << output;
  // The refusal comes before the pick, and the palette print inside the command shows none left.
  EXPECT_TRUE(Contains(output, kNoPalette)) << output;
}

TEST_F(CommandsRun, UnloadingTheModuleRemovesItsCommands) {
  // The first call answers the prompt with an empty line; after ARXUNLOAD the same name is typed
  // again, then one in lower case and one more command.
  const zktest::ZhostResult run = Run({"QTRV_Zenkora2Acad", "", "ARXUNLOAD", "Korvex.arx", "QTRV_Zenkora2Acad",
                                       "qtrv_dimselectobjects", "QTRV_Hdim"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, kSelectChains)) << run.out;
  // Only output after the unload message is searched, so the first successful call is not counted.
  const std::string after = run.out.substr(run.out.find("Application \"Korvex.arx\" unloaded."));
  for (const char* name : {"QTRV_ZENKORA2ACAD", "QTRV_DIMSELECTOBJECTS", "QTRV_HDIM"})
    EXPECT_TRUE(Contains(after, std::string("Unknown command \"") + name + "\"")) << name << "\n" << after;
}

}  // namespace
