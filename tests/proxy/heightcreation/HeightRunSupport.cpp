// What the height-mark tests through the host program share.
#include "tests/proxy/heightcreation/HeightRunSupport.h"

#include <filesystem>

#include "host/db/AcDbHandle.h"
#include "host/win/TextConv.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/SavedEntities.h"

namespace zktest {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A null id gives "", which is how a group base's empty m_idBase shows up in SavedMark::baseHandle
// and what the tests compare against.
std::string HandleOf(AcDbObjectId id) {
  if (id.isNull()) return "";
  return zhost::ToUtf8(id.handle().text());
}

// Reads the file again on each call; isKindOf admits QBdimHeight and derived classes, which is
// what makes the static_cast below valid.
std::vector<SavedMark> SavedMarks(const std::string& dwg) {
  std::vector<SavedMark> marks;
  ForEachSavedEntity(dwg, [&](AcDbEntity* entity) {
    if (!entity->isKindOf(QBdimHeight::desc())) return;
    const QBdimHeight* mark = static_cast<const QBdimHeight*>(entity);
    SavedMark m;
    m.handle = HandleOf(mark->objectId());
    m.baseHandle = HandleOf(mark->m_idBase);
    m.plan = mark->m_bPlan;
    m.kind = mark->m_iKind;
    m.formatCopy = mark->GetInt(IND_I_FormatCopy);
    m.format = mark->GetInt(IND_I_Format);
    m.noModify = mark->GetInt(IND_I_HDimNoModify);
    m.autoValue1 = mark->GetInt(IND_I_HAutoValue1);
    m.autoHandle1 = zhost::ToUtf8(mark->GetString(IND_S_HK_Auto_Handle1).GetString());
    m.height1 = mark->m_dHeight1;
    m.height2 = mark->m_dHeight2;
    m.input = mark->GetPoint(PT_INPUT);
    m.symbol = mark->GetPoint(PT_DIM);
    m.xAxis = mark->m_xyzAxis[0];
    // Slots 0 through TX_VALUE2 inclusive, so every mark carries the same number of texts and
    // whole vectors can be compared.
    for (int slot = 0; slot <= TX_VALUE2; ++slot) m.texts.push_back(zhost::ToUtf8(mark->GetText(slot).GetString()));
    const AcDbObjectIdArray reactors = mark->persistentReactors();
    for (int i = 0; i < reactors.length(); ++i) m.reactors.push_back(HandleOf(reactors[i]));
    marks.push_back(m);
  });
  return marks;
}

// Ends with the plan drawing current and unsaved; callers append SAVE or further lines.
std::vector<std::string> PlanMarkLinkedIntoAnotherFile(const std::string& section, const std::string& plan) {
  return {
      "QTRV_HdimFront", "0,0", "%dialog 5042 click 1070", "0,10", "-5,10", "",
      "SAVEAS", section,
      "NEW", "SAVEAS", plan,
      "QTRV_HdimPlan", "50,50",
      "%dialog 5042 click 1152", "%menu 32897", "-5,10",
      "%dialog 5042 click 1070",
  };
}

void HeightRun::SetUp() {
  env_ = std::make_unique<ModuleTestEnvironment>(dir_, "height-creation-test.arx");
  // SavedMarks needs desc() to test the class, so the class is registered only when it is not yet
  // known, never twice.
  if (!QBdimHeight::desc()) QBdimHeight::rxInit();
}

std::string HeightRun::IniPath() const { return dir_.path() + "/appdata/quillbar/zenkora/Zenkora.ini"; }

// Removing appdata and the old dwg first means a failed run cannot leave an earlier drawing for
// SavedMarks to read; presetIni_ is written after the removal, because it lies under appdata and
// remove_all would delete it.
ZhostResult HeightRun::Run(const std::vector<std::string>& lines) {
  fs::remove_all(dir_.file("appdata"));
  fs::remove(dwg_);
  if (!presetIni_.empty()) WriteFileBytes(IniPath(), presetIni_);
  return RunMore(lines, {"--save", dwg_, "--dxf", dxf_});
}

// Keeps appdata, so settings from an earlier Run carry over; the script path always comes last,
// after the caller's arguments.
ZhostResult HeightRun::RunMore(const std::vector<std::string>& lines, std::vector<std::string> args) {
  std::vector<std::string> all = {"--appdata", dir_.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(WriteScript(dir_.file("run.scr"), lines));
  return RunZhost(all);
}

}  // namespace zktest
