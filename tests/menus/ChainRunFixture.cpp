// The chain-menu run fixture: zhost runs and what their saved drawings hold.
#include "tests/menus/ChainRunFixture.h"

#include <memory>
#include <sstream>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/db/MemoryFiler.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/SavedEntities.h"

namespace zktest {

// This script opens the palette and makes a horizontal chain: 0,0 to 100,0, with the dimension
// line through y = 20, then 150,0 and 250,0, and Enter. Its measured points are x = 0, 100, 150
// and 250.
const std::vector<std::string> kPlanChain = {"QTRV_Zenkora", "QTRV_Hdim", "0,0",   "100,0",
                                             "50,20",        "150,0",     "250,0", ""};

namespace {

// An index beyond the stored options gives -1, so a missing option cannot be taken for a stored 0.
int IntOption(const QBdim& chain, int k) {
  return k < chain.arrayInt.GetSize() ? static_cast<int>(chain.arrayInt[k]) : -1;
}

// Each per-extension list gets exactly one entry for each extension k. Missing data is filled with
// "" or 0, so the indexes in the tests always match extension numbers.
SavedChain ReadChain(QBdim& chain) {
  SavedChain saved;
  const int n = chain.GetExtensions();
  for (int k = 0; k < n; ++k) {
    saved.xs.push_back(chain.GetPointInput(k).x);
    saved.user.push_back(chain.GetUserText(k).GetString());
    saved.prefix.push_back(chain.GetPrefixText(k).GetString());
    saved.suffix.push_back(chain.GetSuffixText(k).GetString());
    AppendingText* appended = nullptr;
    // The appended text is read only when the call returns 0 or more and sets a pointer; otherwise
    // the entry is empty.
    saved.appended.push_back(chain.GetAppendingText(k, appended) >= 0 && appended ? appended->strText.GetString()
                                                                                  : L"");
    saved.flags.push_back(k < chain.arrayExtFlags.GetSize() ? chain.arrayExtFlags[k] : 0u);
    saved.symbols.push_back(chain.GetSymbolType(k));
  }
  // The dimension line's y comes from the first extension's dimension point and is left unset for
  // a chain with no extensions.
  if (n > 0) saved.dimLineY = chain.GetPointDim(0).y;
  saved.sum = IntOption(chain, IND_I_SumStatus);
  saved.wipeOut = IntOption(chain, IND_I_WipeOutStatus);
  saved.altUnits = IntOption(chain, IND_I_AltUnitsStatus);
  saved.extDirection = IntOption(chain, IND_I_DirectionExt);
  if (IND_S_DimDescription < chain.arrayString.GetSize()) saved.label = chain.arrayString[IND_S_DimDescription].GetString();
  // The arc is recorded by the text of its handle. That text can be compared between drawings read
  // separately, and it stays empty when no arc is linked.
  if (!chain.m_arcObjectId.isNull()) saved.arcHandle = chain.m_arcObjectId.handle().text();
  for (INT_PTR k = 0; k < chain.arrayDouble.GetSize(); ++k) saved.doubles.push_back(chain.arrayDouble[k]);
  return saved;
}

// Each written field becomes one line. An id is written as its handle text, so two separately read
// files compare equal only when every field, and each byte of binary data, matches.
std::wstring ItemText(const zhost::FilerItem& item) {
  std::wostringstream out;
  out << static_cast<int>(item.type) << ':';
  if (item.isId()) {
    out << item.id.handle().text();
  } else {
    out << item.i << ',' << item.u << ',' << item.d[0] << ',' << item.d[1] << ',' << item.d[2] << ',' << item.s
        << ',' << item.handle.text() << ',' << item.bytes.size();
    for (uint8_t b : item.bytes) out << ' ' << static_cast<int>(b);
  }
  return out.str();
}

}  // namespace

// The class is registered once for the whole suite, before any saved drawing is read with
// QBdim::cast.
void ChainRunFixture::SetUpTestSuite() {
  if (!QBdim::desc()) QBdim::rxInit();
}

// Unless withPlan is false, kPlanChain runs first, so the lines given start with the plan chain in
// place. The run saves the drawing and the DXF export under the same name.
ZhostResult ChainRunFixture::Run(const std::string& name, const std::vector<std::string>& lines, bool withPlan) {
  std::vector<std::string> script = withPlan ? kPlanChain : std::vector<std::string>();
  script.insert(script.end(), lines.begin(), lines.end());
  return RunZhost({"--appdata", dir_.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx", "--save", Dwg(name), "--dxf",
                   Dxf(name), WriteScript(dir_.file(name + ".scr"), script)});
}

// Each entity that casts to QBdim becomes a SavedChain, in the order the reader visits them. Every
// other entity only raises the count of others.
SavedDrawing ReadSavedDrawing(const std::string& dwg) {
  SavedDrawing drawing;
  drawing.read = ForEachSavedEntity(dwg, [&](AcDbEntity* entity) {
    if (QBdim* chain = QBdim::cast(entity)) {
      drawing.chains.push_back(ReadChain(*chain));
    } else {
      ++drawing.others;
    }
  });
  return drawing;
}

// Objects are keyed by handle text, so objects in two drawings that share a handle are compared
// with each other.
std::map<std::wstring, std::wstring> LiveObjects(const std::string& dwg) {
  std::map<std::wstring, std::wstring> objects;
  std::wstring error;
  std::unique_ptr<AcDbDatabase> db(zhost::ReadDrawingFile(zhost::FromUtf8(dwg), error));
  // A file that cannot be read gives an empty map, which LiveObjectDifferences reports as
  // unreadable.
  if (!db) return objects;
  AcDbObjectIdArray ids;
  db->getAllObjectIds(ids);
  for (int k = 0; k < ids.length(); ++k) {
    AcDbObject* object = nullptr;
    // Erased objects are left out, so an object that was created and then undone does not count as
    // a difference.
    if (ids[k].isErased() || acdbOpenObject(object, ids[k], AcDb::kForRead) != Acad::eOk) continue;
    // A block's list of entities names its erased ones too: it is compared by its live entities.
    if (AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(object)) {
      const ACHAR* name = nullptr;
      block->getName(name);
      std::wstring text = std::wstring(L"block ") + (name ? name : L"");
      for (AcDbObjectId id : block->entityIds())
        if (!id.isErased()) text += L" " + id.handle().text();
      objects[ids[k].handle().text()] = text;
      block->close();
      continue;
    }
    // The object writes its fields as it would to a drawing file, but into memory, and each
    // recorded item becomes one line of its text.
    zhost::MemoryFiler filer(AcDb::kFileFiler, db.get());
    object->dwgOutFields(&filer);
    object->close();
    std::wstring text;
    for (const zhost::FilerItem& item : filer.items()) text += ItemText(item) + L"\n";
    objects[ids[k].handle().text()] = text;
  }
  return objects;
}

// An empty result means that both drawings have the same handles with the same texts; otherwise
// each differing handle is named.
std::string LiveObjectDifferences(const std::string& a, const std::string& b) {
  const auto left = LiveObjects(a), right = LiveObjects(b);
  std::string differences;
  // An empty map from either side stops the comparison, because two empty maps would otherwise
  // compare as equal.
  if (left.empty() || right.empty()) return "a drawing could not be read";
  for (const auto& [handle, text] : left) {
    auto other = right.find(handle);
    if (other == right.end()) differences += " only in the first: " + zhost::ToUtf8(handle);
    else if (other->second != text) differences += " changed: " + zhost::ToUtf8(handle);
  }
  for (const auto& entry : right)
    if (!left.count(entry.first)) differences += " only in the second: " + zhost::ToUtf8(entry.first);
  return differences;
}

}  // namespace zktest
