// CGlobDimOptions: loading and saving the option set, and writing the defaults of a mode.
#include <cstddef>
#include <vector>

#include "frame/LanguageModule.h"
#include "frame/ResourceString.h"
#include "host/ed/ColorSettings.h"
#include "host/mfc/WaitCursor.h"
#include "frame/MainPalette.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "settings/OptionNumbers.h"
#include "ui/DlgMain.h"
#include "settings/OptionTable.h"

namespace {

// Resource string of the catch-all scale key (German "<Unbekannt>").
const UINT IDS_UNKNOWN_SCALE = 32873;

// The four sections that LoadParameterDescriptions reads from DimParam.ini, each under the map id
// -100.
const wchar_t* const kParameterSections[] = {L"Parameters_INT", L"Parameters_DBL", L"Parameters_STR",
                                             L"Parameters_General"};

// The folder part of a path, with its separator.
CString FolderOf(const CString& path) {
  // The later of a backslash or a slash wins, so mixed separators work. For "C:\a/b.dll" the
  // backslash is at 2 and the slash at 4, which gives "C:\a/". A path with neither gives an empty
  // folder.
  int slash = path.ReverseFind(L'\\');
  int other = path.ReverseFind(L'/');
  if (other > slash) slash = other;
  return slash < 0 ? CString() : path.Left(slash + 1);
}

bool HasDelimiterMark(const CString& text) { return text.FindOneOf(L"#@^") >= 0; }

// Only 7 and 9 survive. Any other value, such as 0 or 8, becomes 9.
UINT SevenOrNine(UINT value) { return (value == 7 || value == 9) ? value : 9; }

// Restores iCurrentMode when a walk over the sets ends.
class ModeScope {
 public:
  // Takes a copy of the mode now, and the destructor writes it back. This also covers the early
  // return in SaveOptions after all modes are saved.
  explicit ModeScope(int& mode) : mode_(mode), saved_(mode) {}
  ~ModeScope() { mode_ = saved_; }
  ModeScope(const ModeScope&) = delete;
  ModeScope& operator=(const ModeScope&) = delete;

 private:
  int& mode_;
  int saved_;
};

}  // namespace

void CGlobDimOptions::LoadParameterDescriptions() {
  // A filled map means the descriptions are already loaded. If DimParam.ini is missing, the map
  // stays empty and the next call looks again.
  if (!paramMap.IsEmpty()) return;
  CString file = FolderOf(GetLanguageModulePath()) + L"DimParam.ini";
  if (!IniFileExists(file)) return;
  for (const wchar_t* section : kParameterSections) LoadMap(-100, section, file);
}

void CGlobDimOptions::LoadOptionFileChoice() {
  strIniFile = GetIniFileName();
  bNoEditableParams = ReadGeneralInfoInt(L"NoEditableParams") == 1;
  m_bNoWrite = false;
  iCurrentMode = MODE_DIM;
  bDebugMsg = ReadGeneralInfoInt(L"DebugMsg") == 1;
  strCurOptionsFile = ReadGeneralInfoString(L"CurOptionsFile");
  // Falls back to the main INI file when no option file is stored or the stored one no longer
  // exists.
  if (strCurOptionsFile.IsEmpty() || !IniFileExists(strCurOptionsFile)) strCurOptionsFile = strIniFile;

  CStringArray files;
  LoadSection(files, L"OptionsFiles", strIniFile);
  for (INT_PTR i = 0; i < files.GetSize(); ++i) {
    // The match ignores case. A file that is already listed leaves the list untouched, and nothing
    // is written.
    if (files.GetAt(i).CompareNoCase(strCurOptionsFile) == 0) return;
  }
  // A new option file is appended, and the whole list goes back to the main INI file.
  files.Add(strCurOptionsFile);
  SaveSection(files, L"OptionsFiles", strIniFile);
}

void CGlobDimOptions::LoadModeSet(int mode) {
  // Set first, because FallbackOptionText picks the table defaults of iCurrentMode.
  iCurrentMode = mode;
  ModeOptionSet& set = SetOfMode(mode);
  // What the set held before: a stored value out of its range gives way to it.
  ModeOptionSet previous;
  // The copy must come before Reset, because `kept` reads these old values after the set is
  // cleared.
  previous.arrayDouble.Copy(set.arrayDouble);
  previous.arrayString.Copy(set.arrayString);
  previous.arrayInt.Copy(set.arrayInt);
  set.Reset();
  // Returns the old value as text if it is still in range. Otherwise it returns the mode's table
  // default. An index past the old array counts as no old value.
  auto kept = [&](int type, int index) {
    CString text;
    if (type == OT_DOUBLE && index < previous.arrayDouble.GetSize())
      text = OptionDoubleText(previous.arrayDouble[index]);
    if (type == OT_INT && index < previous.arrayInt.GetSize())
      text = OptionIntText(static_cast<int>(previous.arrayInt[index]));
    if (type == OT_STRING && index < previous.arrayString.GetSize()) text = previous.arrayString[index];
    return FallbackOptionText(type, index, text);
  };
  // Returns the stored text, or `kept` with a command-line report when the stored text is out of
  // range. Empty stored text passes through unchanged.
  auto checked = [&](int type, int index) {
    return CheckedOptionText(type, index, ReadOption(type, index), kept(type, index));
  };
  unsigned bit = SetsOfMode(mode);
  CString section = SectionPrefix(mode) + L"MainOptions";
  // For each presence row of this mode, the defaults are written when every one of its keys is
  // empty. The read goes straight to the disk, so cached values cannot hide an empty file.
  for (size_t i = 0; i < kPresenceKeyCount; ++i) {
    const PresenceKeys& presence = kPresenceKeys[i];
    if (presence.mode != mode) continue;
    bool empty = true;
    for (const wchar_t* key : presence.keys) {
      if (!ReadEntryFromDisk(strCurOptionsFile, section, key).IsEmpty()) empty = false;
    }
    if (empty) MakeDefaultIniValues(strCurOptionsFile, mode);
  }
  for (size_t i = 0; i < kOptionStepCount; ++i) {
    const OptionStepRow& step = kOptionSteps[i];
    // Only rows whose loadSets hold this mode's bit are applied, in table order.
    if (!(step.loadSets & bit)) continue;
    switch (step.load) {
      case LoadForm::None:
        break;
      case LoadForm::Read:
        if (step.type == OT_STRING) set.arrayString[step.index] = checked(OT_STRING, step.index);
        if (step.type == OT_DOUBLE) set.arrayDouble[step.index] = OptionTextToDouble(checked(OT_DOUBLE, step.index));
        if (step.type == OT_INT)
          set.arrayInt[step.index] = static_cast<UINT>(OptionTextToInt(checked(OT_INT, step.index)));
        break;
      case LoadForm::Bool:
        set.arrayInt[step.index] = ReadOptionBool(step.index) ? 1 : 0;
        break;
      case LoadForm::SevenOrNine:
        set.arrayInt[step.index] = SevenOrNine(static_cast<UINT>(ReadOptionInt(step.index)));
        break;
      // A stored 0, or text that converts to 0 such as an empty entry, becomes 0.001 without a
      // range check. Other values are checked against the range.
      case LoadForm::NonZero: {
        const CString text = ReadOption(OT_DOUBLE, step.index);
        set.arrayDouble[step.index] =
            OptionTextToDouble(text) == 0.0
                ? 0.001
                : OptionTextToDouble(CheckedOptionText(OT_DOUBLE, step.index, text, kept(OT_DOUBLE, step.index)));
        break;
      }
      case LoadForm::Delimiter: {
        // Only the dim mode reads this from the file. The other modes copy the dim set, which is
        // why LoadOptions loads MODE_DIM first. A value holding '#', '@' or '^' is cleared.
        CString value = mode == MODE_DIM ? ReadOptionString(step.index) : dimSet.arrayString[step.index];
        set.arrayString[step.index] = HasDelimiterMark(value) ? CString() : value;
        break;
      }
      case LoadForm::CurOptionsFile:
        set.arrayString[step.index] = strCurOptionsFile;
        break;
      case LoadForm::ScaleValue:
        // Needs the scale string's row to come earlier in kOptionSteps. Otherwise this converts
        // the string that Reset left.
        set.arrayDouble[step.index] = ScaleStr2Double(set.arrayString[IND_S_Scale]);
        break;
      case LoadForm::CopyFormat:
        // Copies the format already read for this set, so the format row must come earlier in the
        // table.
        set.arrayInt[step.index] = set.arrayInt[IND_I_Format];
        break;
    }
  }
}

void CGlobDimOptions::ParseAutoPosLocationOrder() {
  // Cleared first, so an empty order string leaves both flags at 0 and the list empty.
  arrayOptInt[IND_OPT_B_AutoPosFlag1] = 0;
  arrayOptInt[IND_OPT_B_AutoPosFlag2] = 0;
  arrayAutoPosOrder.RemoveAll();
  CString order = arrayOptString[IND_OPT_S_AutoPosLocationOrder];
  int start = 0;
  bool first = true;
  // Tokenize sets `start` to -1 once no token is left, and that ends the loop.
  for (CString token = order.Tokenize(L",", start); start >= 0; token = order.Tokenize(L",", start)) {
    token.Trim();
    if (token.IsEmpty()) continue;
    int value = OptionTextToInt(token);
    // The first number is a bit mask rather than a location. For "3, 2, 5": 3 sets both flags, and
    // the order becomes 2, 5.
    if (first) {
      first = false;
      arrayOptInt[IND_OPT_B_AutoPosFlag1] = (value & 1) ? 1 : 0;
      arrayOptInt[IND_OPT_B_AutoPosFlag2] = (value & 2) ? 1 : 0;
      continue;
    }
    // A location code is never negative; such a number is a typing error and is left out.
    if (value >= 0) arrayAutoPosOrder.Add(static_cast<UINT>(value));
  }
}

void CGlobDimOptions::LoadGeneralOptions() {
  // General options take their defaults as those of the dim mode.
  iCurrentMode = MODE_DIM;
  for (size_t i = 0; i < kGeneralIntLoadCount; ++i) {
    const int index = kGeneralIntLoadOrder[i];
    // The value held before loading is the fallback when the stored one is out of range.
    const CString previous = OptionIntText(static_cast<int>(arrayOptInt[index]));
    const CString text = CheckedOptionText(OT_GEN_INT, index, ReadOption(OT_GEN_INT, index),
                                           FallbackOptionText(OT_GEN_INT, index, previous));
    arrayOptInt[index] = static_cast<UINT>(OptionTextToInt(text));
  }
  // Read through the "Convert" section, which lives in the option file in use rather than in the
  // main INI file.
  arrayOptInt[IND_OPT_B_AcadDimAssociative] = static_cast<UINT>(ReadIniInt(L"Convert", L"Associative"));
  for (int index = 0; index < SIZE_ARRAY_OPT_STRING; ++index) {
    arrayOptString[index] = ReadGeneralString(index);
    const OptionKeyRow* row = FindOptionKey(OT_GEN_STRING, index);
    // An empty string is left alone unless its key row has an emptyDefault. If it has one, that
    // default is taken and written back.
    if (!arrayOptString[index].IsEmpty() || !row || !row->emptyDefault) continue;
    arrayOptString[index] = row->emptyDefault;
    WriteGeneralString(index, row->emptyDefault);
  }
  // Must run after the strings are loaded, because it parses one of them.
  ParseAutoPosLocationOrder();
}

void CGlobDimOptions::RefreshBkColor() {
  AcColorSettings colors;
  // If the host cannot give its colors, bkColor keeps its old value.
  if (!acedGetCurrentColors(&colors)) return;
  const DWORD background = colors.dwGfxModelBkColor;
  bkColor.setRGB(GetRValue(background), GetGValue(background), GetBValue(background));
}

void CGlobDimOptions::LoadOptions() {
  CWaitCursor wait;
  RefreshBkColor();
  LoadParameterDescriptions();
  // Has to come before the mode sets, because they read from strCurOptionsFile.
  LoadOptionFileChoice();
  // Dim comes first because the other modes copy their delimiter values from dimSet.
  const int modes[] = {MODE_DIM, MODE_HEIGHT, MODE_TEXT};
  for (int mode : modes) LoadModeSet(mode);
  LoadGeneralOptions();
  iBusyState = 0;
  for (int mode : {MODE_DIM, MODE_TEXT, MODE_HEIGHT}) {
    LoadMap(mode, MAP_SCALE2LAYER, strCurOptionsFile);
    LoadMap(mode, MAP_TEXTHEIGHT2COLOR, strCurOptionsFile);
  }
  iCurrentMode = MODE_DIM;
  // A dialog with a positive mode wins over MODE_DIM. Its positive type is stored as the last type
  // after the mode is switched.
  if (dlgMyApp && dlgMyApp->m_iCurrentMode > 0) {
    iCurrentMode = dlgMyApp->m_iCurrentMode;
    if (dlgMyApp->m_iCurrentType > 0) SetInt(IND_I_LastType, dlgMyApp->m_iCurrentType);
  }
  TraceMsgF(L"\nLoadOptions: %s", strCurOptionsFile.GetString());
}

void CGlobDimOptions::SaveModeSet(int mode) {
  iCurrentMode = mode;
  const ModeOptionSet& set = SetOfMode(mode);
  unsigned bit = SetsOfMode(mode);
  for (size_t i = 0; i < kOptionStepCount; ++i) {
    const OptionStepRow& step = kOptionSteps[i];
    if (!(step.saveSets & bit) || step.save == SaveForm::None) continue;
    // DimValue rows write the dim set's value under every mode, so each mode's keys carry the same
    // value.
    const ModeOptionSet& source = step.save == SaveForm::DimValue ? dimSet : set;
    if (step.type == OT_STRING) {
      WriteOptionString(step.index, source.arrayString[step.index]);
    } else if (step.type == OT_DOUBLE) {
      WriteOptionDouble(step.index, source.arrayDouble[step.index]);
    } else {
      UINT value = source.arrayInt[step.index];
      if (step.save == SaveForm::SevenOrNine) {
        value = SevenOrNine(value);
        // Corrects the value in memory too, so memory and file agree after the save.
        SetOfMode(mode).arrayInt[step.index] = value;
      }
      WriteOptionInt(step.index, static_cast<int>(value));
    }
  }
}

void CGlobDimOptions::SaveOptions() {
  // SaveModeSet changes iCurrentMode. The scope puts the caller's mode back on every return.
  ModeScope keep(iCurrentMode);
  int target = iCurrentMode;
  if (target == MODE_ALL) {
    for (int mode : {MODE_DIM, MODE_HEIGHT, MODE_TEXT}) SaveModeSet(mode);
    return;
  }
  // Any other mode saves nothing.
  if (target >= MODE_DIM && target <= MODE_TEXT) SaveModeSet(target);
}

// All of the mode's defaults go into the file in one write: a second process that starts on the
// same file meanwhile finds either none of them (and writes them too) or all of them, never the
// presence keys without the rest (which it would read as 0).
void CGlobDimOptions::MakeDefaultIniValues(const wchar_t* file, int mode) {
  CString prefix = SectionPrefix(mode);
  CString mainSection = prefix + L"MainOptions";
  unsigned bit = SetsOfMode(mode);
  std::vector<zhost::ProfileEntry> entries;
  // Keys by the mode written: a height mode takes the slot's second key.
  for (size_t i = 0; i < kOptionDefaultCount; ++i) {
    const OptionDefaultRow& row = kOptionDefaults[i];
    if (!(row.sets & bit)) continue;
    CString key;
    if (row.literalKey) {
      key = row.literalKey;
    } else {
      const OptionKeyRow* slot = FindOptionKey(row.type, row.index);
      // A row without a key row is skipped rather than written under an empty key.
      if (!slot) continue;
      // The height key is used only when the bit is exactly SETS_HEIGHT and the slot has a height
      // key.
      key = (bit == SETS_HEIGHT && slot->heightKey) ? slot->heightKey : slot->key;
    }
    entries.push_back({mainSection.GetString(), key.GetString(), row.value});
  }
  for (size_t i = 0; i < kDefaultListCount; ++i) {
    const DefaultListRow& list = kDefaultLists[i];
    if (!(list.sets & bit)) continue;
    CString section = prefix + list.section;
    for (size_t item = 0; item < list.count; ++item) {
      CString key;
      // Items are numbered from 0: Item_0, Item_1, and so on.
      key.Format(L"Item_%d", static_cast<int>(item));
      CString value(list.values[item]);
      // A value starting with '=' gets the catch-all scale text put in front of it. For example,
      // "=L1" becomes that text followed by "=L1".
      if (value[0] == L'=') value = GetResString(IDS_UNKNOWN_SCALE) + value;
      entries.push_back({section.GetString(), key.GetString(), value.GetString()});
    }
  }
  WriteEntriesToIni(file, entries);
}
