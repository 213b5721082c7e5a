// LoadOptions, SaveOptions and MakeDefaultIniValues against real files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "frame/MainPalette.h"
#include "host/win/IniDocument.h"
#include "settings/IniFiles.h"
#include "ui/DlgMain.h"
#include "tests/settings/SettingsFixture.h"

namespace {

// Test fixture that adds two helpers to SettingsFixture: one fills the main INI file before the
// first load, the other reads a key back from disk.
class OptionLoad : public SettingsFixture {
 protected:
  // The main INI file with `text` before the first load.
  void WriteMain(const std::string& text) { zktest::WriteFileBytes(MainIni(), text); }
  // FlushIni runs first so that values written by LoadOptions or SaveOptions are in the file
  // before DiskValue reads it. An empty result can mean either a missing key or a key with an
  // empty value; KeepMarkerValuesAreNotSaved tells these apart by reading the raw bytes.
  std::wstring OnDisk(const wchar_t* section, const wchar_t* key) {
    FlushIni();
    return DiskValue(MainIniW(), section, key);
  }
};

// No main file is written beforehand. One load points both the INI file and the current option
// file at the main file, writes the defaults of the chain, height and text sections, and lists the
// main file exactly once in OptionsFiles.
TEST_F(OptionLoad, FreshMainFileGetsStartEntriesAndDefaults) {
  Options().LoadOptions();
  EXPECT_EQ(std::wstring(options->strIniFile), MainIniW());
  EXPECT_EQ(std::wstring(options->strCurOptionsFile), MainIniW());
  EXPECT_EQ(OnDisk(L"General Info", L"TextMoveStep"), L"5");
  EXPECT_EQ(OnDisk(L"General Info", L"DefaultSection"), L"Decimal");
  EXPECT_EQ(OnDisk(L"MainOptions", L"TickSize"), L"4");
  EXPECT_EQ(OnDisk(L"MainOptions", L"DimByLine"), L"0");
  EXPECT_EQ(OnDisk(L"MainOptions", L"TextVectorByUCS"), L"1");
  EXPECT_EQ(OnDisk(L"DH_MainOptions", L"HDimDiameter"), L"10");
  // Each section gets only its own keys. TickSize is absent from the height section and ExtLine
  // from the text section. The text set gets no ExtLineLength list, while the height set's list
  // reaches Item_6.
  EXPECT_EQ(OnDisk(L"DH_MainOptions", L"TickSize"), L"");
  EXPECT_EQ(OnDisk(L"TXT_MainOptions", L"ExtLine"), L"");
  EXPECT_EQ(OnDisk(L"TXT_MainOptions", L"Scale"), L"1:100");
  EXPECT_EQ(OnDisk(L"Scale2Layer", L"Item_0"), L"<Unbekannt>=DIM_1_X=7");
  EXPECT_EQ(OnDisk(L"DH_TextHeight2Color", L"Item_6"), L"100=6");
  EXPECT_EQ(OnDisk(L"DH_ExtLineLength", L"Item_6"), L"10");
  EXPECT_EQ(OnDisk(L"TXT_ExtLineLength", L"Item_0"), L"");
  // The main file is listed once.
  EXPECT_EQ(OnDisk(L"OptionsFiles", L"Item_0"), MainIniW());
  EXPECT_EQ(OnDisk(L"OptionsFiles", L"Item_1"), L"");

  EXPECT_EQ(std::wstring(options->dimSet.arrayString[IND_S_Scale]), L"1:100");
  // ScaleVal is derived from the Scale text. Here 1:100 gives 1 / 100 = 0.01, and the round trip
  // below expects 1:20 to give 0.05.
  EXPECT_DOUBLE_EQ(options->dimSet.arrayDouble[IND_D_ScaleVal], 0.01);
  EXPECT_EQ(options->dimSet.arrayDouble[IND_D_TextHeight], 50.0);
  EXPECT_EQ(options->dimSet.arrayDouble[IND_D_TickSize], 4.0);
  EXPECT_EQ(options->heightSet.arrayDouble[IND_D_HDimSize], 5.0);
  EXPECT_EQ(options->textSet.arrayDouble[IND_D_ExtLineLength], 0.0);
  EXPECT_EQ(options->dimSet.arrayInt[IND_I_Decimals], 4u);
  EXPECT_EQ(std::wstring(options->heightSet.arrayString[IND_S_Measure]), L"m/cm");
  // The text set also records the main file as its INI file.
  EXPECT_EQ(std::wstring(options->textSet.arrayString[IND_S_IniFile]), MainIniW());
  // These counts fix how many int, double and string slots the chain set holds after a load, and
  // how many entries the two maps take from their defaults. Changing a set's layout means changing
  // them too.
  EXPECT_EQ(options->dimSet.arrayInt.GetSize(), 27);
  EXPECT_EQ(options->dimSet.arrayDouble.GetSize(), 18);
  EXPECT_EQ(options->dimSet.arrayString.GetSize(), 13);
  EXPECT_EQ(options->mapScale2Layer.GetCount(), 8);
  EXPECT_EQ(options->mapTextHeight2ColorText.GetCount(), 7);
  EXPECT_EQ(options->iCurrentMode, MODE_DIM);
  // A fresh load leaves writing enabled.
  EXPECT_FALSE(options->m_bNoWrite);
}

TEST_F(OptionLoad, GeneralStringsTakeAndWriteTheirDefaults) {
  Options().LoadOptions();
  EXPECT_EQ(std::wstring(options->arrayOptString[IND_OPT_S_ScalePaperSpace]), L"1:1");
  EXPECT_EQ(std::wstring(options->arrayOptString[IND_OPT_S_AltFormatList]), L"[#],[ # ],<#>,< # >,=> #");
  // The first number of this list is not an order code. With the default 0,14,2,13,15,3 the order
  // holds the five codes after it, 14 first and 3 last, and both flags stay 0.
  EXPECT_EQ(OnDisk(L"General Info", L"AutoPosLocationOrder"), L"0,14,2,13,15,3");
  EXPECT_EQ(OnDisk(L"General Info", L"ScalePaperSpace"), L"1:1");
  // The AltFormat default is held in memory only; nothing is written under that key.
  EXPECT_EQ(OnDisk(L"General Info", L"AltFormat"), L"");
  EXPECT_EQ(options->arrayOptInt[IND_OPT_B_AutoPosFlag1], 0u);
  EXPECT_EQ(options->arrayOptInt[IND_OPT_B_AutoPosFlag2], 0u);
  ASSERT_EQ(options->arrayAutoPosOrder.GetSize(), 5);
  EXPECT_EQ(options->arrayAutoPosOrder[0], 14u);
  EXPECT_EQ(options->arrayAutoPosOrder[4], 3u);
}

// A leading 3 sets both auto-position flags and leaves 14,2 as the order. The stored text stays
// exactly as written.
TEST_F(OptionLoad, AutoPosLocationOrderFlagsAndCodes) {
  WriteMain("[General Info]\nAutoPosLocationOrder=3,14,2\n");
  Options().LoadOptions();
  EXPECT_EQ(options->arrayOptInt[IND_OPT_B_AutoPosFlag1], 1u);
  EXPECT_EQ(options->arrayOptInt[IND_OPT_B_AutoPosFlag2], 1u);
  ASSERT_EQ(options->arrayAutoPosOrder.GetSize(), 2);
  EXPECT_EQ(options->arrayAutoPosOrder[0], 14u);
  EXPECT_EQ(options->arrayAutoPosOrder[1], 2u);
  EXPECT_EQ(OnDisk(L"General Info", L"AutoPosLocationOrder"), L"3,14,2");
}

// Of the values tried, only 7 and 9 load unchanged. 0, 8, -7 and an empty value all become 9, in
// both the chain set's AltUnitsStatus and the height set's TextAlignPlan. A delimiter containing #
// loads as empty.
TEST_F(OptionLoad, StoredValuesAreNormalised) {
  struct Case {
    const char* altUnits;
    UINT loaded;
  } cases[] = {{"0", 9}, {"8", 9}, {"7", 7}, {"9", 9}, {"-7", 9}, {"", 9}};
  for (const Case& c : cases) {
    WriteMain(std::string("[MainOptions]\nTickSize=4\nAltUnitsStatus=") + c.altUnits +
              "\nAcadUnits=0\nDelimiter=a#b\n[DH_MainOptions]\nHDimSize=5\nTextAlignPlan=" + c.altUnits +
              "\n[TXT_MainOptions]\nScale=1:5\n");
    // ResetIniState runs after each case writes its file, so the load reads that case's contents
    // and not state left by the previous case.
    ResetIniState();
    CGlobDimOptions loaded;
    // The global pointer aims at the local object only for this iteration. It is cleared at the
    // end because the object is destroyed when the iteration ends.
    pGlobDimOptions = &loaded;
    loaded.LoadOptions();
    EXPECT_EQ(loaded.dimSet.arrayInt[IND_I_AltUnitsStatus], c.loaded) << c.altUnits;
    EXPECT_EQ(loaded.heightSet.arrayInt[IND_I_TextAlignPlan], c.loaded) << c.altUnits;
    // A stored AcadUnits of 0 and a missing AcadUnits key both load as 0.001.
    EXPECT_EQ(loaded.dimSet.arrayDouble[IND_D_AcadUnits], 0.001);
    EXPECT_EQ(loaded.textSet.arrayDouble[IND_D_AcadUnits], 0.001);  // missing key
    EXPECT_EQ(std::wstring(loaded.dimSet.arrayString[IND_S_Delimiter]), L"");
    // Setting 8 directly skips the load rule, yet the save still writes 9, so the same
    // normalisation runs on save. iCurrentMode is set because a save writes only the sets of its
    // mode.
    loaded.dimSet.arrayInt[IND_I_AltUnitsStatus] = 8;
    loaded.iCurrentMode = MODE_DIM;
    loaded.SaveOptions();
    EXPECT_EQ(OnDisk(L"MainOptions", L"AltUnitsStatus"), L"9");
    pGlobDimOptions = nullptr;
  }
}

// The height and text sets take the chain set's delimiter and ignore their own Delimiter keys. A
// delimiter holding #, @ or ^ anywhere is refused and loads as empty in the chain and text sets.
TEST_F(OptionLoad, DelimiterComesFromTheDimSet) {
  WriteMain("[MainOptions]\nTickSize=4\nDelimiter=.\n[DH_MainOptions]\nHDimSize=5\nDelimiter=x\n"
            "[TXT_MainOptions]\nScale=1:5\nDelimiter=y\n");
  Options().LoadOptions();
  EXPECT_EQ(std::wstring(options->dimSet.arrayString[IND_S_Delimiter]), L".");
  EXPECT_EQ(std::wstring(options->heightSet.arrayString[IND_S_Delimiter]), L".");
  EXPECT_EQ(std::wstring(options->textSet.arrayString[IND_S_Delimiter]), L".");
  for (const char* bad : {"#", "@", "^", "1^2"}) {
    WriteMain(std::string("[MainOptions]\nTickSize=4\nDelimiter=") + bad + "\n");
    ResetIniState();
    options->LoadOptions();
    EXPECT_EQ(std::wstring(options->dimSet.arrayString[IND_S_Delimiter]), L"") << bad;
    EXPECT_EQ(std::wstring(options->textSet.arrayString[IND_S_Delimiter]), L"") << bad;
  }
}

// Slots read as switches turn any nonzero value into 1: 5, 3, 4 and the text set's 2 all become 1.
// Slots read as counts keep the stored number: HIsReducedSize stays 5 and HDimTextUnderline stays
// 2.
TEST_F(OptionLoad, BoolAndIntFormsOfTheSharedSlots) {
  WriteMain("[MainOptions]\nTickSize=4\nMCmFrom10=5\nForbidLayer0=3\n[DH_MainOptions]\nHDimSize=5\n"
            "HIsReducedSize=5\nHPlusMinusHide=4\nHDimTextUnderline=2\n[TXT_MainOptions]\nScale=1:5\nMCmFrom10=2\n"
            "Format=3\n[DH_MainOptions]\nFormat=6\n");
  Options().LoadOptions();
  EXPECT_EQ(options->dimSet.arrayInt[IND_I_MCmFrom10], 1u);
  EXPECT_EQ(options->textSet.arrayInt[IND_I_MCmFrom10], 1u);
  EXPECT_EQ(options->dimSet.arrayInt[IND_I_ForbidLayer0], 1u);
  EXPECT_EQ(options->heightSet.arrayInt[IND_I_HIsReducedSize], 5u);
  EXPECT_EQ(options->heightSet.arrayInt[IND_I_HPlusMinusHide], 1u);
  EXPECT_EQ(options->heightSet.arrayInt[IND_I_HDimTextUnderline], 2u);
  EXPECT_EQ(options->dimSet.arrayInt[IND_I_ArcDimMaxPoint], 0u);  // not loaded for chains
}

// The main file names Office.ini as the current option file. After the load that file is in use
// and is added to the list behind the main file.
TEST_F(OptionLoad, OptionFileInUseAndItsList) {
  std::wstring optionFile = FileW("Office.ini");
  zktest::WriteFileBytes(File("Office.ini"), "[MainOptions]\nTickSize=3\nScale=1:50\n[Convert]\nAssociative=1\n");
  WriteMain("[General Info]\nCurOptionsFile=" + File("Office.ini") + "\n[OptionsFiles]\nItem_0=" + MainIni() + "\n");
  Options().LoadOptions();
  EXPECT_EQ(std::wstring(options->strCurOptionsFile), optionFile);
  EXPECT_EQ(options->dimSet.arrayDouble[IND_D_TickSize], 0.0);  // "TickSize" lives in the main file
  // The [Convert] section of the option file feeds the general associative switch.
  EXPECT_EQ(options->arrayOptInt[IND_OPT_B_AcadDimAssociative], 1u);
  EXPECT_EQ(OnDisk(L"OptionsFiles", L"Item_1"), optionFile);
  // LastItem records the option file as the last one used.
  EXPECT_EQ(OnDisk(L"OptionsFiles", L"LastItem"), optionFile);
  // Its height and text sets had no presence keys: their defaults went into the option file.
  EXPECT_EQ(DiskValue(optionFile, L"DH_MainOptions", L"HDimSize"), L"5");
  // Keys already present in the option file keep their stored values.
  EXPECT_EQ(DiskValue(optionFile, L"MainOptions", L"TickSize"), L"3");

  // A named file that is gone gives way to the main file.
  ResetIniState();
  // The same object is reloaded after ResetIniState, with CurOptionsFile naming a file that was
  // never created.
  WriteMain("[General Info]\nCurOptionsFile=" + File("Gone.ini") + "\n");
  options->LoadOptions();
  EXPECT_EQ(std::wstring(options->strCurOptionsFile), MainIniW());
}

// The descriptions file in the user folder decides, key by key, which file supplies the value.
// TextHeight, described with 1, comes from the option file (35 rather than the default 50). Scale,
// described with 0, comes from the main file (1:10 rather than the option file's 1:20).
TEST_F(OptionLoad, ParameterDescriptionsPlaceKeysInTheOptionFile) {
  zktest::WriteFileBytes(UserFolder() + "DimParam.ini",
                         "[Parameters_DBL]\nItem_0=TextHeight=1Text height;Height of the texts\n"
                         "[Parameters_STR]\nItem_0=Scale=0Scale;Drawing scale\n");
  std::wstring optionFile = FileW("Office.ini");
  zktest::WriteFileBytes(File("Office.ini"), "[MainOptions]\nTextHeight=35\nScale=1:20\n");
  WriteMain("[General Info]\nCurOptionsFile=" + File("Office.ini") + "\n[MainOptions]\nScale=1:10\n");
  Options().LoadOptions();
  EXPECT_EQ(options->paramMap.GetCount(), 2);
  EXPECT_EQ(options->dimSet.arrayDouble[IND_D_TextHeight], 35.0);
  EXPECT_EQ(std::wstring(options->dimSet.arrayString[IND_S_Scale]), L"1:10");
  // Loaded once: a second load keeps the map.
  options->paramMap.SetAt(L"Extra", L"0x");
  options->LoadOptions();
  // Three entries after the second load, not two, show that the map was neither cleared nor
  // refilled from the descriptions file.
  EXPECT_EQ(options->paramMap.GetCount(), 3);
}

// NoEditableParams=1 turns its flag on, DebugMsg=2 does not turn the debug flag on, and
// AltDecimals keeps its count of 3.
TEST_F(OptionLoad, GeneralSwitchesFromTheMainFile) {
  WriteMain("[General Info]\nNoEditableParams=1\nDebugMsg=2\nExtNewPosition=1\nAltDecimals=3\nShowSumOfDim=1\n");
  // Both fields are changed before loading to show that LoadOptions resets them: writing is
  // enabled again and the busy state is back to 0.
  Options().m_bNoWrite = true;
  options->iBusyState = 8;
  options->LoadOptions();
  EXPECT_TRUE(options->bNoEditableParams);
  EXPECT_FALSE(options->bDebugMsg);
  EXPECT_FALSE(options->m_bNoWrite);
  EXPECT_EQ(options->iBusyState, 0);
  EXPECT_EQ(options->arrayOptInt[IND_OPT_B_ExtNewPosition], 1u);
  EXPECT_EQ(options->arrayOptInt[IND_OPT_B_AltDecimals], 3u);
  EXPECT_EQ(options->arrayOptInt[IND_OPT_B_ShowSumOfDim], 1u);
}

// When a palette is attached, the load ends by taking the palette's mode and type. The type goes
// only into the set of that mode, so the height set gets 2 while the chain set keeps 0.
TEST_F(OptionLoad, PaletteModeAndTypeWinAtTheEnd) {
  CDlgMain palette;
  palette.m_iCurrentMode = MODE_HEIGHT_PLAN;
  palette.m_iCurrentType = 2;
  dlgMyApp = &palette;
  Options().LoadOptions();
  // Cleared right after the load so that no later code reaches the local palette through the
  // global.
  dlgMyApp = nullptr;
  EXPECT_EQ(options->iCurrentMode, MODE_HEIGHT_PLAN);
  EXPECT_EQ(options->heightSet.arrayInt[IND_I_LastType], 2u);
  EXPECT_EQ(options->dimSet.arrayInt[IND_I_LastType], 0u);
}

// Changes made through the setters and saved under MODE_ALL must all come back in a fresh object.
// Each change is read back in the mode it was set in.
TEST_F(OptionLoad, SaveAndLoadRoundTrip) {
  Options().LoadOptions();
  struct Change {
    int mode;
    int type;
    int index;
    const wchar_t* text;
    double number;
  } changes[] = {
      {MODE_DIM, OT_STRING, IND_S_Scale, L"1:20", 0},
      {MODE_ALL, OT_STRING, IND_S_Delimiter, L";", 0},
      {MODE_DIM, OT_DOUBLE, IND_D_TextHeight, nullptr, 2.5},
      {MODE_DIM, OT_DOUBLE, IND_D_UserTextTolerance, nullptr, 0.125},
      {MODE_DIM, OT_INT, IND_I_TrimZero, nullptr, 3},
      {MODE_DIM, OT_INT, IND_I_LastType, nullptr, 4},
      {MODE_HEIGHT, OT_DOUBLE, IND_D_HDimReducedSize, nullptr, 60},
      {MODE_HEIGHT, OT_INT, IND_I_HDimNoModify, nullptr, 1},
      {MODE_HEIGHT, OT_INT, IND_I_HIsReducedSize, nullptr, 2},
      {MODE_HEIGHT, OT_INT, IND_I_HPDimTextUnderline, nullptr, 1},
      {MODE_HEIGHT, OT_STRING, IND_S_UTextMarkLayer, L"MARKS", 0},
      {MODE_TEXT, OT_STRING, IND_S_TextStyle, L"Arial", 0},
      {MODE_TEXT, OT_DOUBLE, IND_D_AcadUnits, nullptr, 0.1},
      {MODE_TEXT, OT_INT, IND_I_AltUnitsStatus, nullptr, 7},
  };
  // Each change is applied under its own mode so the setter reaches that mode's set; the delimiter
  // uses MODE_ALL.
  for (const Change& c : changes) {
    options->iCurrentMode = c.mode;
    if (c.type == OT_STRING) options->SetString(c.index, c.text);
    if (c.type == OT_DOUBLE) options->SetDouble(c.index, c.number);
    if (c.type == OT_INT) options->SetInt(c.index, static_cast<int>(c.number));
  }
  options->iCurrentMode = MODE_ALL;
  // Saving under MODE_ALL writes every set, and the mode is still MODE_ALL afterwards.
  options->SaveOptions();
  EXPECT_EQ(options->iCurrentMode, MODE_ALL);
  // Flushed before ResetIniState so the reload reads the saved values from disk.
  FlushIni();

  ResetIniState();
  CGlobDimOptions reloaded;
  // The global pointer is moved to the reloaded object for its load and is restored to options
  // before reloaded goes out of scope.
  pGlobDimOptions = &reloaded;
  reloaded.LoadOptions();
  for (const Change& c : changes) {
    reloaded.iCurrentMode = c.mode;
    if (c.type == OT_STRING) {
      EXPECT_EQ(std::wstring(reloaded.GetString(c.index)), c.text) << c.index;
    } else if (c.type == OT_DOUBLE) {
      EXPECT_DOUBLE_EQ(reloaded.GetDouble(c.index), c.number) << c.index;
    } else {
      EXPECT_EQ(reloaded.GetInt(c.index), static_cast<int>(c.number)) << c.index;
    }
  }
  // Derived at load from the saved 1:20: 1 / 20 = 0.05.
  EXPECT_DOUBLE_EQ(reloaded.dimSet.arrayDouble[IND_D_ScaleVal], 0.05);
  // The text set takes the chain set's delimiter on load, so the ; set under MODE_ALL appears
  // there as well.
  EXPECT_EQ(std::wstring(reloaded.textSet.arrayString[IND_S_Delimiter]), L";");
  // Every loaded slot of every set matches.
  for (int mode : {MODE_DIM, MODE_HEIGHT, MODE_TEXT}) {
    const ModeOptionSet& a = options->SetOfMode(mode);
    const ModeOptionSet& b = reloaded.SetOfMode(mode);
    // ScaleVal follows "Scale" at load only.
    for (int i = 1; i < SIZE_ARRAY_DOUBLE; ++i) EXPECT_DOUBLE_EQ(a.arrayDouble[i], b.arrayDouble[i]) << mode << ":" << i;
    for (int i = 0; i < SIZE_ARRAY_STRING; ++i) EXPECT_EQ(a.arrayString[i], b.arrayString[i]) << mode << ":" << i;
    for (int i = 0; i < SIZE_ARRAY_INT; ++i) {
      if (i == IND_I_LayerWithoutScale) continue;  // saved, never loaded
      EXPECT_EQ(a.arrayInt[i], b.arrayInt[i]) << mode << ":" << i;
    }
  }
  pGlobDimOptions = options;
}

// A save under a height mode writes the height set's new HDimSize but not the chain set's changed
// TickSize, which stays 4 on disk. With mode 9 the unsaved TickSize of 9 still does not reach the
// file.
TEST_F(OptionLoad, SaveWritesOnlyTheSetsOfItsMode) {
  Options().LoadOptions();
  options->iCurrentMode = MODE_HEIGHT_PLAN;
  options->SetDouble(IND_D_HDimSize, 7);
  options->iCurrentMode = MODE_DIM;
  options->SetDouble(IND_D_TickSize, 9);
  options->iCurrentMode = MODE_HEIGHT_PLAN;
  options->SaveOptions();
  EXPECT_EQ(options->iCurrentMode, MODE_HEIGHT_PLAN);
  EXPECT_EQ(OnDisk(L"DH_MainOptions", L"HDimSize"), L"7");
  EXPECT_EQ(OnDisk(L"MainOptions", L"TickSize"), L"4");
  options->iCurrentMode = 9;
  options->SaveOptions();
  EXPECT_EQ(OnDisk(L"MainOptions", L"TickSize"), L"4");
}

// A value of <var> is not saved: the TextStyle key is still written, but with an empty value.
TEST_F(OptionLoad, KeepMarkerValuesAreNotSaved) {
  Options().LoadOptions();
  options->SetString(IND_S_TextStyle, L"<var>");
  options->SaveOptions();
  EXPECT_EQ(OnDisk(L"MainOptions", L"TextStyle"), L"");
  // The raw bytes separate the two cases that OnDisk cannot: the key line is there, but the marker
  // text is not.
  EXPECT_NE(zktest::ReadFileBytes(MainIni()).find("TextStyle="), std::string::npos);
  EXPECT_EQ(zktest::ReadFileBytes(MainIni()).find("<var>"), std::string::npos);
}

// A second process starting on the same option file reads it while the first writes the defaults:
// it must find all of a mode's defaults or none of them, never the presence keys without the rest
// (it would take the missing ones as 0 and might save them so).
TEST_F(OptionLoad, DefaultsAppearInTheFileAllAtOnce) {
  // Each of the five rounds removes the file so that the child process creates it from scratch.
  const std::string file = File("options.ini");
  for (int round = 0; round < 5; ++round) {
    std::remove(file.c_str());
    // The child writes the chain defaults and leaves with _exit. This ends it at once instead of
    // letting it continue into the rest of the test program alongside the parent.
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      CGlobDimOptions::MakeDefaultIniValues(FileW("options.ini").c_str(), MODE_DIM);
      ::_exit(0);
    }
    int halfWritten = 0, status = 0;
    // The parent polls until the child exits. Each pass reads the whole file once, parses that
    // single copy, and counts states where TickSize is present but ExtLineLength is not.
    while (::waitpid(writer, &status, WNOHANG) == 0) {
      const zhost::IniDocument seen(zktest::ReadFileBytes(file));  // one state of the file
      std::wstring presence, length;
      if (seen.findValue(L"MainOptions", L"TickSize", presence) && !seen.findValue(L"MainOptions", L"ExtLineLength", length))
        ++halfWritten;
    }
    EXPECT_EQ(halfWritten, 0);
    // Once the child has exited, the finished file must hold ExtLineLength=10.
    std::wstring length;
    EXPECT_TRUE(zhost::IniDocument(zktest::ReadFileBytes(file)).findValue(L"MainOptions", L"ExtLineLength", length) &&
                length == L"10");
  }
}

}  // namespace
