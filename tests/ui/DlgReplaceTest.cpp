// Find and replace in the real host program: drawings with chains and height marks are prepared
// and saved, zhost runs the three replacement dialogs on them (the command "QTRV_dimReplace" over
// files and open drawings, the palette's two menu items over the current drawing), and the saved
// files, their bytes and the transcript show what changed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DrawingFormat.h"
#include "host/db/DwgFile.h"
#include "host/win/TextConv.h"
#include "proxy/AppendingText.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "tests/support/ChainTestFixture.h"
#include "tests/support/HeightMarkMaker.h"
#include "tests/support/SavedEntities.h"
#include "tests/support/ZhostRun.h"
#include "ui/DrawingBytesFilter.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string U8(const CString& text) { return zhost::ToUtf8(text.GetString()); }

// The texts of a saved drawing: "chain <appended>|<prefix>|<suffix>" of extension 1 of every
// chain and "mark <prefix1>|<suffix1>|<link2>" of every height mark, each counted.
std::map<std::string, int> SavedTexts(const std::string& dwg) {
  std::map<std::string, int> texts;
  EXPECT_TRUE(zktest::ForEachSavedEntity(dwg, [&](AcDbEntity* entity) {
    if (QBdim* chain = QBdim::cast(entity)) {
      AppendingText* appended = nullptr;
      chain->GetAppendingText(1, appended);
      ++texts["chain " + (appended ? U8(appended->strText) : "") + "|" + U8(chain->GetPrefixText(1)) + "|" +
              U8(chain->GetSuffixText(1))];
    } else if (QBdimHeight* mark = QBdimHeight::cast(entity)) {
      ++texts["mark " + U8(mark->GetText(TX_PREFIX1)) + "|" + U8(mark->GetText(TX_SUFFIX1)) + "|" +
              U8(mark->GetString(IND_S_HK_Auto_Handle2))];
    }
  }));
  return texts;
}

class DlgReplace : public zktest::ChainTestFixture {
 protected:
  DlgReplace() : ChainTestFixture("replace-test.arx") {}

  void SetUp() override {
    ChainTestFixture::SetUp();
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  }

  // A two-segment chain whose extension 1 carries the appended text, prefix and suffix.
  void AddChain(const wchar_t* appended, const wchar_t* prefix = L"", const wchar_t* suffix = L"", double y = 0) {
    QBdim* chain = new QBdim(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0), AcGePoint3d(0, y + 5, 0), DIMTYPE_HORIZONTAL,
                             nullptr, AcDbObjectId(), 0, nullptr);
    chain->AddPointInput(AcGePoint3d(25, y, 0), 0);
    for (int k = 1; k < chain->GetExtensions(); ++k) chain->RefreshDimText(k);
    chain->SetPrefixText(1, prefix);
    chain->SetSuffixText(1, suffix);
    if (*appended) {
      AppendingText* record = new AppendingText;
      record->iExt = 1;
      record->strText = appended;
      chain->AppendTextList.Add(record);
    }
    added_.push_back(Append(chain));
  }

  // A section mark with its first prefix and suffix, and link text 2.
  void AddMark(const wchar_t* prefix, const wchar_t* suffix = L"", const wchar_t* link2 = L"") {
    QBdimHeight* mark = zktest::NewHeightMark(options->heightSet, 0, HDIM_KIND_MARK, {50, 0, 0}, {52, 0, 0});
    mark->SetText(TX_PREFIX1, prefix);
    mark->SetText(TX_SUFFIX1, suffix);
    if (*link2) mark->SetString(IND_S_HK_Auto_Handle2, link2);
    added_.push_back(Append(mark));
  }

  // Writes the drawing as it stands to `path` and empties it for the next one.
  void SaveDrawingAs(const std::string& path) {
    std::wstring error;
    ASSERT_EQ(zhost::WriteDrawingFile(db, zhost::FromUtf8(path), error), Acad::eOk) << zhost::ToUtf8(error);
    for (AcDbObjectId id : added_) {
      AcDbEntity* entity = nullptr;
      ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
      entity->erase();
      entity->close();
    }
    added_.clear();
  }

  // zhost with the add-on on `lines`; extra options first.
  zktest::ZhostResult Run(const std::vector<std::string>& lines, std::vector<std::string> options = {}) {
    const std::string appdata = SaveForZhost("unused.dwg");
    options.insert(options.begin(), {"--appdata", appdata, "--module", ZK_BIN_DIR "/Korvex.arx"});
    options.push_back(zktest::WriteScript(dir.file("run.scr"), lines));
    const zktest::ZhostResult run = zktest::RunZhost(options);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_FALSE(Contains(run.out, "unexpected error")) << run.out;
    EXPECT_FALSE(Contains(run.out, "ended with an exception")) << run.out;
    return run;
  }

  // The lines that run "QTRV_dimReplace" on `path` in mode `mode` (1175, 1176 or 1177) with the
  // kind index, the texts and the two boxes, confirming the file count.
  static std::vector<std::string> ExternalRun(int mode, const std::string& path, int kind, const std::string& find,
                                              const std::string& replacement, bool caseSensitive, bool wholeWord) {
    std::vector<std::string> lines = {"QTRV_dimReplace", "%dialog 32104 check " + std::to_string(mode) + " 1"};
    if (mode != 1177) lines.push_back("%dialog 32104 set 1173 " + path);
    lines.insert(lines.end(), {"%dialog 32104 select 1147 #" + std::to_string(kind),
                               "%dialog 32104 set 1144 " + find, "%dialog 32104 set 1145 " + replacement,
                               "%dialog 32104 check 1151 " + std::string(caseSensitive ? "1" : "0"),
                               "%dialog 32104 check 1153 " + std::string(wholeWord ? "1" : "0"), "%answer yes",
                               "%dialog 32104 click 1"});
    return lines;
  }

  std::vector<AcDbObjectId> added_;
};

// The rules of one text: whole word, case, and the kinds of objects searched.
TEST_F(DlgReplace, TheRulesDecideWhichTextsChange) {
  struct Case {
    const char* name;
    int kind;
    const char* find;
    const char* replacement;
    bool caseSensitive;
    bool wholeWord;
    std::map<std::string, int> texts;  // the saved drawing's texts
    const char* message;               // the closing message
  };
  const std::map<std::string, int> untouched = {
      {"chain 10 cm|aBcAB|ab", 1}, {"chain Flur|Flur|", 1}, {"mark Flur|10 cm|", 1}};
  const Case cases[] = {
      {"whole word: 10 is not 10 cm", 2, "10", "12", false, true, untouched, "Keine Vorkommen gefunden"},
      {"part of a text", 2, "10", "12", false, false,
       {{"chain 12 cm|aBcAB|ab", 1}, {"chain Flur|Flur|", 1}, {"mark Flur|12 cm|", 1}},
       "Ge\xC3\xA4nderte Texte = 2  \nGe\xC3\xA4nderte Bema\xC3\x9Fungen = 2 \nGe\xC3\xA4nderte Zeichnungen = 1 "
       "\nGescannte Zeichnungen = 1"},
      {"without case every occurrence, one text each", 1, "ab", "X", false, false,
       {{"chain 10 cm|XcX|X", 1}, {"chain Flur|Flur|", 1}, {"mark Flur|10 cm|", 1}},
       "Ge\xC3\xA4nderte Texte = 2  \nGe\xC3\xA4nderte Bema\xC3\x9Fungen = 1 "},
      {"with case only the exact occurrence", 1, "AB", "X", true, false,
       {{"chain 10 cm|aBcX|ab", 1}, {"chain Flur|Flur|", 1}, {"mark Flur|10 cm|", 1}}, "Texte = 1  "},
      {"height marks only", 0, "Flur", "Gang", false, true,
       {{"chain 10 cm|aBcAB|ab", 1}, {"chain Flur|Flur|", 1}, {"mark Gang|10 cm|", 1}}, "Texte = 1  "},
      {"chains only", 1, "flur", "Gang", false, true,
       {{"chain 10 cm|aBcAB|ab", 1}, {"chain Gang|Gang|", 1}, {"mark Flur|10 cm|", 1}}, "Texte = 2  "},
      {"a replacement that holds the search text is not searched again", 1, "Flur", "Flur 1", true, false,
       {{"chain 10 cm|aBcAB|ab", 1}, {"chain Flur 1|Flur 1|", 1}, {"mark Flur|10 cm|", 1}}, "Texte = 2  "},
      {"everything", 2, "Flur", "Gang", true, true,
       {{"chain 10 cm|aBcAB|ab", 1}, {"chain Gang|Gang|", 1}, {"mark Gang|10 cm|", 1}}, "Texte = 3  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddChain(L"10 cm", L"aBcAB", L"ab");
    AddChain(L"Flur", L"Flur", L"", 20);
    AddMark(L"Flur", L"10 cm");
    const std::string path = dir.file("plan.dwg");
    SaveDrawingAs(path);
    const std::string before = zktest::ReadFileBytes(path);
    const zktest::ZhostResult run =
        Run(ExternalRun(1175, path, c.kind, c.find, c.replacement, c.caseSensitive, c.wholeWord));
    SCOPED_TRACE(run.out);
    EXPECT_EQ(SavedTexts(path), c.texts);
    EXPECT_TRUE(Contains(run.out, c.message)) << run.out;
    if (c.texts == untouched) {
      EXPECT_EQ(zktest::ReadFileBytes(path), before);
      // Nothing found: the dialog stays open for another try.
      EXPECT_FALSE(Contains(run.out, "[dialog 32104] ended with 1")) << run.out;
    }
  }
}

// A folder of drawings: the good ones are changed and saved; one that is read-only, one that is
// damaged and one locked by another program are reported and stay byte for byte as they were; one
// that is open in zhost is changed in memory only; a subfolder is not searched without the box.
TEST_F(DlgReplace, AFolderRunChangesWhatItCanAndLeavesTheRestAsItWas) {
  const std::string folder = dir.file("project") + "/";
  std::filesystem::create_directories(folder + "sub");
  for (const char* name : {"a.dwg", "b.dwg", "read-only.dwg", "damaged.dwg", "locked.dwg", "open.dwg", "sub/deep.dwg"}) {
    AddChain(L"Raum 1");
    SaveDrawingAs(folder + name);
  }
  std::string damaged = zktest::ReadFileBytes(folder + "damaged.dwg");
  damaged[damaged.size() / 2] ^= 0x10;
  zktest::WriteFileBytes(folder + "damaged.dwg", damaged);
  ASSERT_EQ(0, chmod((folder + "read-only.dwg").c_str(), 0444));
  std::map<std::string, std::string> before;
  for (const char* name : {"read-only.dwg", "damaged.dwg", "locked.dwg", "open.dwg", "sub/deep.dwg"})
    before[name] = zktest::ReadFileBytes(folder + name);
  const int lock = open((folder + "locked.dwg").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(0, flock(lock, LOCK_EX));

  const std::string dxf = dir.file("open.dxf");
  const zktest::ZhostResult run =
      Run(ExternalRun(1176, folder, 2, "Raum 1", "Raum 2", false, false), {"--open", folder + "open.dwg", "--dxf", dxf});
  chmod((folder + "read-only.dwg").c_str(), 0644);
  close(lock);

  EXPECT_TRUE(Contains(run.out, "Gefundene Zeichnungen: 6")) << run.out;
  for (const char* name : {"a.dwg", "b.dwg"})
    EXPECT_EQ(SavedTexts(folder + name), (std::map<std::string, int>{{"chain Raum 2||", 1}})) << name;
  for (const auto& [name, bytes] : before) EXPECT_EQ(zktest::ReadFileBytes(folder + name), bytes) << name;
  for (const char* name : {"damaged.dwg", "locked.dwg"})
    EXPECT_TRUE(Contains(run.out, " on loading " + folder + name)) << run.out;
  EXPECT_TRUE(Contains(run.out, "Save error")) << run.out;
  // The open drawing took the change in memory.
  EXPECT_TRUE(Contains(zktest::ReadFileBytes(dxf), "Raum 2"));
  // Changed: a, b, read-only (in memory, not saved) and open; scanned: all but the damaged one.
  EXPECT_TRUE(Contains(run.out, "Ge\xC3\xA4nderte Zeichnungen = 4 \nGescannte Zeichnungen = 4")) << run.out;
}

// Files that cannot hold the search text are not read, yet each is counted and reported as
// before. One file holds the text only in other case and is changed; one holds it only in a link
// path, which this dialog does not replace; one holds no such text and stays byte for byte; a
// damaged and a locked one without it are still reported as errors. Non-ASCII letters fold as
// the host's comparisons fold them: "Ü" and "ü" are one letter without case.
TEST_F(DlgReplace, FilesWithoutTheTextAreCountedAndReportedAsBefore) {
  const std::string folder = dir.file("project") + "/";
  std::filesystem::create_directories(folder);
  // Each file keeps the chains erased for the files before it, so those without the text come first.
  for (const char* name : {"none.dwg", "damaged.dwg", "locked.dwg"}) {
    AddChain(L"Bad", L"Flur", L"1");
    SaveDrawingAs(folder + name);
  }
  AddMark(L"P", L"", L"C:\\Flur 1\\plan.dwg:1F");
  SaveDrawingAs(folder + "link.dwg");
  AddChain(L"FLUR 1");
  SaveDrawingAs(folder + "upper.dwg");
  AddChain(L"B\u00DCRO", L"b\u00FCro");
  SaveDrawingAs(folder + "umlaut.dwg");
  std::string damaged = zktest::ReadFileBytes(folder + "damaged.dwg");
  damaged[damaged.size() / 2] ^= 0x10;
  zktest::WriteFileBytes(folder + "damaged.dwg", damaged);
  std::map<std::string, std::string> before;
  for (const char* name : {"link.dwg", "umlaut.dwg", "none.dwg", "damaged.dwg", "locked.dwg"})
    before[name] = zktest::ReadFileBytes(folder + name);
  const int lock = open((folder + "locked.dwg").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(0, flock(lock, LOCK_EX));
  const zktest::ZhostResult run = Run(ExternalRun(1176, folder, 2, "flur 1", "Flur 2", false, false));
  EXPECT_EQ(SavedTexts(folder + "upper.dwg"), (std::map<std::string, int>{{"chain Flur 2||", 1}}));
  for (const auto& [name, bytes] : before) EXPECT_EQ(zktest::ReadFileBytes(folder + name), bytes) << name;
  for (const char* name : {"link.dwg", "umlaut.dwg", "none.dwg"})
    EXPECT_TRUE(Contains(run.out, folder + name + "  => 0 Vorkommen gefunden")) << run.out;
  for (const char* name : {"damaged.dwg", "locked.dwg"})
    EXPECT_TRUE(Contains(run.out, " on loading " + folder + name)) << run.out;
  EXPECT_TRUE(Contains(run.out, "Ge\xC3\xA4nderte Zeichnungen = 1 \nGescannte Zeichnungen = 4")) << run.out;

  // "B\u00FCro" without case matches the appended "B\u00DCRO" and the prefix "b\u00FCro" alike.
  const zktest::ZhostResult umlaut = Run(ExternalRun(1176, folder, 1, "B\xC3\xBCro", "Haus", false, false));
  close(lock);
  EXPECT_EQ(SavedTexts(folder + "umlaut.dwg"), (std::map<std::string, int>{{"chain Haus|Haus|", 1}}));
  EXPECT_EQ(zktest::ReadFileBytes(folder + "none.dwg"), before["none.dwg"]);
  EXPECT_TRUE(Contains(umlaut.out, "Ge\xC3\xA4nderte Texte = 2  \nGe\xC3\xA4nderte Bema\xC3\x9Fungen = 1 "
                                   "\nGe\xC3\xA4nderte Zeichnungen = 1 \nGescannte Zeichnungen = 4"))
      << umlaut.out;
}

// The filter passes over an intact drawing file whose bytes cannot hold the text, and over
// nothing that the full read would report: a damaged, locked, missing or foreign file.
TEST_F(DlgReplace, OnlyIntactFilesWithoutTheTextArePassedOver) {
  // A text across the 64 KiB pieces that the file is read in.
  AddChain(std::wstring(100000, L'x').c_str());
  SaveDrawingAs(dir.file("across.dwg"));
  std::string across = zktest::ReadFileBytes(dir.file("across.dwg"));
  ASSERT_NE(across.find(std::string(65536 + 10, 'x')), std::string::npos);
  ASSERT_LT(across.find(std::string(100000, 'x')), 65536u - 3);
  across.replace(65536 - 3, 6, "Flur 1");
  zhost::SealDrawingFrame(across);
  zktest::WriteFileBytes(dir.file("across.dwg"), across);
  for (const char* name : {"none.dwg", "damaged.dwg", "locked.dwg"}) {
    AddChain(L"Bad");
    SaveDrawingAs(dir.file(name));
  }
  AddChain(L"Flur 1");
  SaveDrawingAs(dir.file("holding.dwg"));
  std::string damaged = zktest::ReadFileBytes(dir.file("damaged.dwg"));
  damaged[damaged.size() / 2] ^= 0x10;
  zktest::WriteFileBytes(dir.file("damaged.dwg"), damaged);
  zktest::WriteFileBytes(dir.file("foreign.dwg"), "not a drawing");
  const int lock = open(dir.file("locked.dwg").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(0, flock(lock, LOCK_EX));
  ReplaceRule rule;
  rule.find = L"FLUR 1";
  DrawingBytesFilter filter(rule);
  const std::map<std::string, bool> mayHold = {{"none.dwg", false},   {"holding.dwg", true}, {"across.dwg", true},
                                               {"damaged.dwg", true}, {"locked.dwg", true},  {"foreign.dwg", true},
                                               {"missing.dwg", true}};
  for (const auto& [name, expected] : mayHold)
    EXPECT_EQ(filter.FileMayHold(CString(zhost::FromUtf8(dir.file(name)).c_str())), expected) << name;
  close(lock);
  EXPECT_FALSE(filter.FileMayHold(CString(zhost::FromUtf8(dir.file("locked.dwg")).c_str())));
}

// A chain without the search text is not taken apart, but one whose appended texts need the
// tidying of the lookup (a second record of one extension, extension 0) still gets it.
TEST_F(DlgReplace, TheScanStillTidiesAppendedTextsThatNeedIt) {
  AddChain(L"Bad");
  QBdim* chain = nullptr;
  ASSERT_EQ(acdbOpenObject(chain, added_.back(), AcDb::kForWrite), Acad::eOk);
  chain->AppendingTextAt(0)->iExt = 0;
  AppendingText* second = new AppendingText;
  second->iExt = 1;
  second->strText = L"Flur";
  chain->AppendTextList.Add(second);
  chain->close();
  ReplaceRule rule;
  rule.find = L"Keller";
  ReplaceCounts counts;
  EXPECT_EQ(ReplaceInDrawingObjects(db, REPLACE_CHAINS, rule, counts, nullptr), 0);
  ASSERT_EQ(acdbOpenObject(chain, added_.back(), AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(chain->AppendTextList.GetSize(), 1);
  EXPECT_EQ(chain->AppendingTextAt(0)->iExt, 1);
  EXPECT_EQ(chain->AppendingTextAt(0)->strText, CString(L"Bad"));
  chain->close();
}

// The open drawings: each is searched and none is saved.
TEST_F(DlgReplace, OpenDrawingsAreChangedInMemory) {
  AddMark(L"EG");
  const std::string path = dir.file("section.dwg");
  SaveDrawingAs(path);
  const std::string bytes = zktest::ReadFileBytes(path);
  const std::string dxf = dir.file("section.dxf");
  const zktest::ZhostResult run = Run(ExternalRun(1177, "", 0, "EG", "OG", true, true), {"--open", path, "--dxf", dxf});
  EXPECT_EQ(zktest::ReadFileBytes(path), bytes);
  EXPECT_TRUE(Contains(zktest::ReadFileBytes(dxf), "OG"));
  EXPECT_TRUE(Contains(run.out, "1 Vorkommen gefunden")) << run.out;
}

// The palette's "Zusatzmaßtexte ersetzen...": offered texts, whole texts without regard to case
// (each replaced once), disabled without appended texts.
TEST_F(DlgReplace, AppendedTextsOfTheCurrentDrawing) {
  AddChain(L"Bad");
  AddChain(L"bad", L"", L"", 20);
  AddChain(L"Badezimmer", L"", L"", 40);
  const std::string path = dir.file("plan.dwg");
  SaveDrawingAs(path);
  const std::string out = dir.file("out.dwg");
  const zktest::ZhostResult run = Run({"QTRV_Zenkora", "%menu 32870", "%dialog 5048 select 1147 #0",
                                       "%dialog 5048 select 1147 #1", "%dialog 5048 set 1147 Bad",
                                       "%dialog 5048 set 1148 BAD", "%dialog 5048 click 1"},
                                      {"--open", path, "--save", out});
  // The search list holds each text once without regard to case.
  EXPECT_TRUE(Contains(run.out, "1147 combo \"Bad\" sel=0 items=2")) << run.out;
  EXPECT_TRUE(Contains(run.out, "1147 combo \"Badezimmer\" sel=1 items=2")) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"2 Eintragungen wurden ersetzt.")) << run.out;
  EXPECT_EQ(SavedTexts(out), (std::map<std::string, int>{{"chain BAD||", 2}, {"chain Badezimmer||", 1}}));

  AddChain(L"");
  SaveDrawingAs(path);
  const zktest::ZhostResult none = Run({"QTRV_Zenkora", "%menu 32870", "%dialog 5048 print"}, {"--open", path});
  EXPECT_TRUE(Contains(none.out, "1 defbutton \"Ersetzen\" visible disabled")) << none.out;
}

// The palette's "HK: DWG Pfad && Dateiname ersetzen...": a mark linked through value 2 alone is a
// candidate, and the folder changes while the colon and the handle stay.
TEST_F(DlgReplace, LinkPathsKeepTheColonAndTheHandle) {
  AddMark(L"P", L"", L"C:\\Old\\plan.dwg:1F");
  const std::string path = dir.file("plan.dwg");
  SaveDrawingAs(path);
  const std::string out = dir.file("out.dwg");
  const zktest::ZhostResult run =
      Run({"QTRV_Zenkora", "%menu 32899", "%dialog 5053 print", "%dialog 5053 select 1147 #0",
           "%dialog 5053 select 1147 #1", "%dialog 5053 set 1147 c:\\old\\",
           "%dialog 5053 set 1148 D:\\New\\", "%dialog 5053 click 1"},
          {"--open", path, "--save", out});
  EXPECT_TRUE(Contains(run.out, "Schnitt-HK-Werten -> 1x")) << run.out;
  // The print doubles backslashes.
  EXPECT_TRUE(Contains(run.out, R"(1147 combo "C:\\Old\\" sel=0 items=2)")) << run.out;
  EXPECT_TRUE(Contains(run.out, R"(1147 combo "C:\\Old\\plan.dwg" sel=1 items=2)")) << run.out;
  EXPECT_EQ(SavedTexts(out), (std::map<std::string, int>{{"mark P||D:\\New\\plan.dwg:1F", 1}}));
}

}  // namespace
