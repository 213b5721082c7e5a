// The properties dialog in the real host program: chains and height marks are prepared in a
// drawing, zhost opens it, a command opens the dialog over a selection, the script changes rows
// of the grid, and the saved drawing and the transcript show what reached which object.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "host/db/AcDbOpenObject.h"
#include "host/win/Crt.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "tests/support/ChainTestFixture.h"
#include "tests/support/HeightMarkMaker.h"
#include "tests/support/SavedEntities.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"
#include "ui/PropertyItems.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The part of the transcript after its last line that starts with `marker`.
std::string After(const std::string& text, const std::string& marker) {
  // rfind takes the last occurrence, so when the same script line is echoed more than once, only
  // the text after the final echo is returned. A missing marker gives an empty string, so later
  // Contains checks fail instead of matching earlier output.
  const size_t at = text.rfind(marker);
  return at == std::string::npos ? std::string() : text.substr(at);
}

// What the saved drawing keeps of an object.
struct Saved {
  // Fields are copied straight from the object's option arrays. The tests set round values such as
  // 25 and 35, so the exact double comparison in operator== is reliable.
  char kind;  // 'C' chain, 'H' height mark
  double textHeight;
  int decimals;
  std::string scale;
  bool operator==(const Saved& o) const {
    return kind == o.kind && textHeight == o.textHeight && decimals == o.decimals && scale == o.scale;
  }
};

// Lets gtest print a Saved value in EXPECT_EQ failure messages instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Saved& s) {
  return out << s.kind << " height " << s.textHeight << " decimals " << s.decimals << " scale " << s.scale;
}

class DlgProperties : public zktest::ChainTestFixture {
 protected:
  DlgProperties() : ChainTestFixture("properties-test.arx") {}

  void SetUp() override {
    ChainTestFixture::SetUp();
    // desc() is non-null once the class is registered, so a later test's SetUp does not register
    // QBdimHeight a second time.
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  }

  void AddChain(double y, double textHeight) {
    // A horizontal chain from (0,y) to (4,y) with its dimension line through y+1. So the second
    // chain in a test sits at y=10 with its second extension line at x=4.
    QBdim* chain = new QBdim(AcGePoint3d(0, y, 0), AcGePoint3d(4, y, 0), AcGePoint3d(0, y + 1, 0), DIMTYPE_HORIZONTAL,
                             nullptr, AcDbObjectId(), 0, nullptr);
    chain->arrayDouble.SetAt(IND_D_TextHeight, textHeight);
    // The texts are rebuilt from extension 1 on, so that the stored text matches the text height
    // set just above.
    for (int k = 1; k < chain->GetExtensions(); ++k) chain->RefreshDimText(k);
    Append(chain);
  }

  void AddMark(double x, double textHeight) {
    // A height mark measured at (x,-5), with its second point 2 units to the right.
    QBdimHeight* mark = zktest::NewHeightMark(options->heightSet, 0, HDIM_KIND_MARK, {x, -5, 0}, {x + 2, -5, 0});
    mark->arrayDouble.SetAt(IND_D_TextHeight, textHeight);
    Append(mark);
  }

  // Saves the drawing, runs zhost on it with the script and saves the result.
  zktest::ZhostResult Run(const std::vector<std::string>& script) {
    // in.dwg is rewritten from the fixture's in-memory drawing on every call. Each loop case
    // therefore starts from the same input, and changes saved to out.dwg by a previous case never
    // carry over.
    const std::string appdata = SaveForZhost("in.dwg");
    const zktest::ZhostResult run =
        zktest::RunZhost({"--appdata", appdata, "--open", dir.file("in.dwg"), "--save", out_,
                          zktest::WriteScript(dir.file("run.scr"), script)});
    // EXPECT rather than ASSERT, so that the result is still returned and the caller's checks
    // still run after a failed run.
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_FALSE(Contains(run.out, "unexpected error")) << run.out;
    return run;
  }

  static std::vector<Saved> Objects(const std::string& dwg) {
    std::vector<Saved> objects;
    // Entities other than chains and height marks are skipped. The tests compare input and output
    // entry by entry, so both lists must come out in the same order.
    EXPECT_TRUE(zktest::ForEachSavedEntity(dwg, [&](AcDbEntity* entity) {
      if (const QBdim* chain = QBdim::cast(entity))
        objects.push_back({'C', chain->arrayDouble[IND_D_TextHeight], static_cast<int>(chain->arrayInt[IND_I_Decimals]),
                           zhost::ToUtf8(chain->arrayString[IND_S_Scale].GetString())});
      else if (const QBdimHeight* mark = QBdimHeight::cast(entity))
        objects.push_back({'H', mark->arrayDouble[IND_D_TextHeight], static_cast<int>(mark->arrayInt[IND_I_Decimals]),
                           zhost::ToUtf8(mark->arrayString[IND_S_Scale].GetString())});
    }));
    return objects;
  }

  // Reads the in.dwg written by the most recent Run, not the live drawing.
  std::vector<Saved> Input() const { return Objects(dir.file("in.dwg")); }
  std::vector<Saved> Output() const { return Objects(out_); }

  const std::string out_ = dir.file("out.dwg");
};

TEST_F(DlgProperties, AChangeReachesEveryObjectTheCommandSelected) {
  struct Case {
    const char* command;
    const char* summary;
    // One flag per saved object, in the order they are added below.
    std::vector<bool> changed;  // chain, chain, mark, mark
  };
  const std::vector<Case> cases = {
      {"QTRV_DimProp", "\" Lin.Bem.(2) HK(2) => [4]\"", {true, true, true, true}},
      {"QTRV_DimPropL", "\" Lin.Bem.(2)\"", {true, true, false, false}},
      {"QTRV_DimPropH", "\" HK(2)\"", {false, false, true, true}},
  };
  AddChain(0, 35);
  AddChain(10, 50);
  AddMark(0, 35);
  AddMark(10, 35);
  // Script: the command, "ALL" selects everything, the empty line ends the selection, then the
  // grid (control 100) is printed, edited and closed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const zktest::ZhostResult run = Run({c.command, "ALL", "", "%dialog 102 print", "%dialog 102 set 100 Texthöhe = 25",
                                         "%dialog 102 select 100 Nachkommastellen = 2", "%dialog 102 close"});
    EXPECT_TRUE(Contains(run.out, c.summary)) << run.out;
    const std::vector<Saved> before = Input(), after = Output();
    ASSERT_EQ(after.size(), 4u);
    for (size_t i = 0; i < after.size(); ++i) {
      Saved expected = before[i];
      // For QTRV_DimPropL, objects 0 and 1 are expected with height 25 and 2 decimals. Objects 2
      // and 3 must equal their input, where the second chain keeps 50.
      if (c.changed[i]) expected.textHeight = 25, expected.decimals = 2;
      EXPECT_EQ(after[i], expected) << "object " << i;
    }
  }
}

TEST_F(DlgProperties, TheContextMenuItemOpensTheDialogOverTheObjectClicked) {
  struct Case {
    const char* click;
    std::vector<bool> changed;  // chain, chain, mark
  };
  const std::vector<Case> cases = {
      {"%rclick 4,10.5", {false, true, false}},  // the second extension line of the second chain
      {"%rclick 10,-5", {false, false, true}},  // the measured point of the mark
  };
  AddChain(0, 35);
  AddChain(10, 35);
  AddMark(10, 35);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    // With the palette open the add-on answers the right click with its own menu.
    const zktest::ZhostResult run = Run({"QTRV_Zenkora", c.click, "%menu 32887", "%dialog 102 print",
                                         "%dialog 102 set 100 Texthöhe = 70", "%dialog 102 close"});
    // Handed over: no other selection.
    EXPECT_TRUE(Contains(run.out, "1116 button \"W\xC3\xA4hlen\" visible disabled")) << run.out;
    const std::vector<Saved> after = Output();
    ASSERT_EQ(after.size(), 3u);
    // Every object was created with height 35, so any object that was not clicked must still read
    // 35.
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].textHeight, c.changed[i] ? 70 : 35) << "object " << i;
  }
}

TEST_F(DlgProperties, DifferingValuesShowVarAndEqualOnesTheirValue) {
  AddChain(0, 35);
  AddChain(10, 50);
  AddMark(0, 35);
  // Heights 35, 50 and 35 differ, so the row shows <var>. The scale is the same on all three
  // objects, so its value is shown.
  const zktest::ZhostResult run = Run({"QTRV_DimProp", "ALL", "", "%dialog 102 print", "%dialog 102 close"});
  EXPECT_TRUE(Contains(run.out, "Texthöhe = <var>\n")) << run.out;
  EXPECT_TRUE(Contains(run.out, "Maßstab = 1:100\n")) << run.out;
  // Two kinds listed: the symbol is read-only.
  EXPECT_TRUE(Contains(run.out, "Symbol = <var>  (read-only)")) << run.out;
}

TEST_F(DlgProperties, ExtensionLinesOfDifferentLengthsShowTheKeepMarker) {
  QBdim* chain = new QBdim(AcGePoint3d(0, 10, 0), AcGePoint3d(4, 10, 0), AcGePoint3d(0, 11, 0), DIMTYPE_HORIZONTAL,
                           nullptr, AcDbObjectId(), 0, nullptr);
  // The second extension line starts further from its dimension line.
  chain->SetPointSlot(1, 1, chain->GetPointExt1(1) + AcGeVector3d(0, -0.5, 0));
  Append(chain);
  const zktest::ZhostResult run = Run({"QTRV_DimPropL", "ALL", "", "%dialog 102 print", "%dialog 102 close"});
  EXPECT_TRUE(Contains(run.out, "Hilfslinien-L\xC3\xA4nge = <beibehalten>  (read-only)")) << run.out;
}

TEST_F(DlgProperties, UndoTakesBackTheChangesOfTheDialog) {
  AddChain(0, 35);
  AddChain(10, 50);
  AddMark(0, 35);
  AddMark(10, 35);
  Run({"QTRV_DimProp", "ALL", "", "%dialog 102 set 100 Texthöhe = 25", "%dialog 102 select 100 Nachkommastellen = 2",
       "%dialog 102 close", "UNDO", "1"});
  EXPECT_EQ(Output(), Input());
}

TEST_F(DlgProperties, RefusedValuesKeepTheOldOneEverywhere) {
  struct Case {
    const char* action;
    const char* message;
    const char* row;  // the row as the grid shows it afterwards
  };
  // Each row is the grid line printed after the refused action. The list cases check only the row
  // name, because the refused choice is not there to compare against.
  const std::vector<Case> cases = {
      {"set 100 Texthöhe = abc", "\"abc\" ist keine Zahl für \"Texthöhe\"; der Wert bleibt 35.", "Texthöhe = 35\n"},
      {"set 100 Texthöhe = -3", "\"-3\" ist kein gültiger Wert für \"TextHeight\"", "Texthöhe = 35\n"},
      {"set 100 Texthöhe = 1e308", "\"1e308\" ist kein gültiger Wert für \"TextHeight\"", "Texthöhe = 35\n"},
      {"set 100 Maßstab = 1:0", "\"1:0\" ist kein gültiger Maßstab für \"Scale\"", "Maßstab = 1:100\n"},
      {"select 100 Nachkommastellen = 9", "offers no 9; nothing done.", "Nachkommastellen = "},
      {"set 100 Nachkommastellen = 2", "takes only a choice of its list; nothing done.", "Nachkommastellen = "},
      {"set 100 Textabstand = 1", "is read-only; nothing done.", "Textabstand = "},
  };
  AddChain(0, 35);
  AddChain(10, 35);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const zktest::ZhostResult run =
        Run({"QTRV_DimPropL", "ALL", "", std::string("%dialog 102 ") + c.action, "%dialog 102 close"});
    EXPECT_TRUE(Contains(run.out, c.message)) << run.out;
    // Searches only the transcript after the action's echo, so the old value must be the one the
    // grid shows after refusing.
    EXPECT_TRUE(Contains(After(run.out, std::string("%dialog 102 ") + c.action), c.row)) << run.out;
    // Nothing refused may reach the saved drawing.
    EXPECT_EQ(Output(), Input());
  }
}

TEST_F(DlgProperties, ListsAtMostTwoHundredObjects) {
  // 250 chains placed 3 units apart, so that they do not overlap.
  for (int i = 0; i < 250; ++i) AddChain(3.0 * i, 35);
  Run({"QTRV_DimPropL", "ALL", "", "%dialog 102 set 100 Texthöhe = 25", "%dialog 102 close"});
  int changed = 0;
  for (const Saved& s : Output()) changed += s.textHeight == 25;
  // Only the number of changed chains is checked, not which 200 of the 250 were listed.
  EXPECT_EQ(changed, 200);
}

TEST_F(DlgProperties, ShortModeShowsOnlyEditableRowsUnderOneCategory) {
  AddChain(0, 35);
  // Checkbox 1173 switches the grid to the short form before it is printed.
  const zktest::ZhostResult run = Run({"QTRV_DimPropL", "ALL", "", "%dialog 102 check 1173 1", "%dialog 102 print",
                                       "%dialog 102 close"});
  const std::string grid = After(run.out, "%dialog 102 print");
  EXPECT_TRUE(Contains(grid, "[-] Editierbare Parameter\n")) << grid;
  EXPECT_TRUE(Contains(grid, "Texthöhe = 35\n")) << grid;
  EXPECT_FALSE(Contains(grid, "read-only")) << grid;
  EXPECT_FALSE(Contains(grid, "[-] Allgemein")) << grid;
}

TEST_F(DlgProperties, TheGridKeepsItsColumnWidthAndOpenCategoriesForTheNextTime) {
  AddChain(0, 35);
  // Sets the name column to 150 and collapses the Text category. Closing the dialog writes both to
  // Zenkora.ini under the appdata folder.
  Run({"QTRV_DimPropL", "ALL", "", "%dialog 102 width 100 150",
       "%dialog 102 collapse 100 Text", "%dialog 102 close"});
  const std::string ini = zktest::ReadFileBytes(dir.file("zhost-appdata/quillbar/zenkora/Zenkora.ini"));
  // The leading 150 is the column width set above.
  EXPECT_TRUE(Contains(ini, "DlgProperties=150,1,1,0,1")) << ini;
  EXPECT_TRUE(Contains(ini, "DlgPropertiesMini=0")) << ini;
  // The second run reads the ini that the first run left. It shows the saved width and the Text
  // category collapsed, so the Texthöhe row inside it is not printed.
  const zktest::ZhostResult second = Run({"QTRV_DimPropL", "ALL", "", "%dialog 102 print", "%dialog 102 close"});
  const std::string grid = After(second.out, "%dialog 102 print");
  EXPECT_TRUE(Contains(grid, "100 grid \"\" namewidth=150")) << grid;
  EXPECT_TRUE(Contains(grid, "[+] Text\n")) << grid;
  EXPECT_FALSE(Contains(grid, "Texthöhe = ")) << grid;
}

TEST_F(DlgProperties, RowTextsGoBackIntoTheOptionArrays) {
  struct Case {
    int kind, type, index;
    // For int, bool and double options, the number in this text is parsed into the matching array
    // below.
    const wchar_t* before;  // the option's text before (string options) or its number
    const wchar_t* text;
    bool changed;
    const wchar_t* after;
  };
  const std::vector<Case> cases = {
      {PROP_KIND_CHAIN, OT_STRING, IND_S_DimDescription, L"3Keller", L"Garage", true, L"3Garage"},
      {PROP_KIND_CHAIN, OT_STRING, IND_S_DimDescription, L"", L"Garage", true, L"2Garage"},
      {PROP_KIND_CHAIN, OT_STRING, IND_S_DimDescription, L"0Keller", L"Garage", true, L"2Garage"},
      {PROP_KIND_CHAIN, OT_STRING, IND_S_DimDescription, L"3Keller", L"Keller", false, L"3Keller"},
      {PROP_KIND_HEIGHT, OT_STRING, IND_S_Scale, L"1:100", L"1:50", false, L"1:100"},
      {PROP_KIND_CHAIN, OT_STRING, IND_S_Scale, L"1:100", L"1:50", true, L"1:50"},
      {PROP_KIND_CHAIN, OT_INT, IND_I_RoundMM, L"0", L"2.5 mm", true, L"2"},
      {PROP_KIND_CHAIN, OT_INT, IND_I_RoundMM, L"2", L"5   mm", true, L"5"},
      {PROP_KIND_CHAIN, OT_INT, IND_I_SumStatus, L"0", L"Aus", true, L"2"},
      {PROP_KIND_CHAIN, OT_INT, IND_I_DirectionExt, L"0", L"Unter", true, L"2"},
      {PROP_KIND_CHAIN, OT_INT, IND_I_LastType, L"1", L"Kreuz", true, L"5"},
      {PROP_KIND_PLAN, OT_INT, IND_I_LastType, L"1", L"Grundriss-HK - Typ 1", true, L"2"},
      {PROP_KIND_HEIGHT, OT_BOOL, IND_I_HIsReducedSize, L"0", L"Ja", true, L"1"},
      {PROP_KIND_CHAIN, OT_DOUBLE, IND_D_AcadUnits, L"0.001", L"1 cm", true, L"0.1"},
      {PROP_KIND_CHAIN, OT_DOUBLE, IND_D_TextHeight, L"35", L"35", false, L"35"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zhost::ToUtf8(c.text));
    CStringArray strings;
    CUIntArray ints;
    CArray<double, double> doubles;
    // The sizes must cover every index used in the cases, or SetAt and operator[] would go out of
    // range.
    strings.SetSize(13);
    ints.SetSize(27);
    doubles.SetSize(18);
    // One PropertyArrays view over the three local arrays, which ParamChanged writes through.
    const PropertyArrays arrays{strings, ints, doubles};
    if (c.type == OT_STRING) strings[c.index] = c.before;
    // Bool and int options share the unsigned int array, so both are seeded and compared through
    // _wtoi.
    if (c.type == OT_INT || c.type == OT_BOOL) ints[c.index] = static_cast<UINT>(_wtoi(c.before));
    if (c.type == OT_DOUBLE) doubles[c.index] = std::wcstod(c.before, nullptr);
    EXPECT_EQ(ParamChanged(c.kind, c.type, c.index, c.text, arrays), c.changed);
    if (c.type == OT_STRING) {
      EXPECT_EQ(strings[c.index], CString(c.after));
    } else if (c.type == OT_DOUBLE) {
      // A tolerant comparison, because a converted value such as 0.1 has no exact binary form.
      EXPECT_DOUBLE_EQ(doubles[c.index], std::wcstod(c.after, nullptr));
    } else {
      EXPECT_EQ(static_cast<int>(ints[c.index]), _wtoi(c.after));
    }
  }
}

}  // namespace
