// -LAYER: one option after the other until Enter; each acts on a comma-separated list of layer
// names (with "*" and "?" patterns where the layers must already exist).
#include "host/ed/LayerCommand.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <functional>
#include <vector>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLinetypeTable.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/DrawCommands.h"
#include "host/ed/UpperCase.h"
#include "host/rx/AcadErrorStatusText.h"
#include "host/win/WideFormat.h"

namespace zhost {

// Case-insensitive match in which "?" stands for any one character and "*" for any run, including
// none. For example, "A*1" against "AB1": A matches; "*" records star=1 and mark=1; "1" fails on
// "B", so it backtracks with n=2; "1" matches "1", and p reaches the end, giving true.
bool LayerNameMatches(const std::wstring& pattern, const std::wstring& name) {
  // Iterative match with back-tracking to the last "*".
  size_t p = 0, n = 0, star = std::wstring::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || std::towupper(pattern[p]) == std::towupper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      mark = n;
    } else if (star != std::wstring::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

namespace {

// Each piece is trimmed and empty pieces are dropped: "a, ,b" gives {a, b}, and an empty list
// gives no names.
std::vector<std::wstring> SplitNames(const std::wstring& list) {
  std::vector<std::wstring> names;
  size_t start = 0;
  for (;;) {
    size_t comma = list.find(L',', start);
    const size_t length = comma == std::wstring::npos ? std::wstring::npos : comma - start;
    std::wstring name = TrimAnswer(list.substr(start, length));
    if (!name.empty()) names.push_back(name);
    if (comma == std::wstring::npos) return names;
    start = comma + 1;
  }
}

// A keyword typed as its capitals at least (or more of it), without regard to case.
bool MatchesKeyword(const std::wstring& typed, const std::wstring& keyword) {
  // Counts the leading capitals: "LOck" has 2, so "lo", "loc" and "lock" match but "l" and "locks"
  // do not. A keyword with no capitals, such as "?", must be typed whole.
  size_t capitals = 0;
  while (capitals < keyword.size() && std::iswupper(keyword[capitals])) ++capitals;
  if (capitals == 0) capitals = keyword.size();
  if (typed.size() < capitals || typed.size() > keyword.size()) return false;
  return SameUpper(typed, keyword.substr(0, typed.size()));
}

// The answer is trimmed even when rc is not RTNORM; callers check rc first.
int Ask(const std::wstring& prompt, std::wstring& answer) {
  int rc = CommandProcessor::instance().getInput(prompt, answer);
  answer = TrimAnswer(answer);
  return rc;
}

// Gives an empty name when the record cannot be opened, so messages then show "".
std::wstring LayerName(AcDbObjectId id) {
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return L"";
  std::wstring name = layer->nameString();
  layer->close();
  return name;
}

// The ids of the existing layers the names (or patterns) give; each name without a layer is
// reported.
std::vector<AcDbObjectId> FindLayers(AcDbDatabase* db, const std::wstring& list) {
  // All ids are gathered and the table is closed before any record is opened for its name;
  // names[i] belongs to all[i]. A layer matched by several names, as with "A*,AB", is kept once,
  // in the order of its first match.
  std::vector<AcDbObjectId> found;
  AcDbLayerTable* table = nullptr;
  // If the table cannot be opened, nothing is found and nothing is reported.
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return found;
  std::vector<AcDbObjectId> all;
  std::vector<std::wstring> names;
  AcDbLayerTableIterator* it = nullptr;
  table->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getRecordId(id) != Acad::eOk) continue;
    all.push_back(id);
  }
  delete it;
  table->close();
  for (AcDbObjectId id : all) names.push_back(LayerName(id));
  for (const std::wstring& wanted : SplitNames(list)) {
    bool any = false;
    for (size_t i = 0; i < all.size(); ++i) {
      if (!LayerNameMatches(wanted, names[i])) continue;
      any = true;
      if (std::find(found.begin(), found.end(), all[i]) == found.end()) found.push_back(all[i]);
    }
    if (!any) PrintLine(L"No layer matches \"" + wanted + L"\".");
  }
  return found;
}

// Applies change to each layer open for write.
void ChangeLayers(const std::vector<AcDbObjectId>& ids, const std::function<void(AcDbLayerTableRecord*)>& change) {
  // A layer that cannot be opened for write is reported and skipped; the rest are still changed.
  for (AcDbObjectId id : ids) {
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, id, AcDb::kForWrite) != Acad::eOk) {
      PrintLine(L"Layer \"" + LayerName(id) + L"\" could not be changed.");
      continue;
    }
    change(layer);
    layer->close();
  }
}

// A new layer (colour 7, continuous); false with a message for a bad or taken name.
bool NewLayer(AcDbDatabase* db, const std::wstring& name, AcDbObjectId* id = nullptr) {
  // The name is checked before the table is opened for write, so a bad name never touches the
  // table.
  if (!AcDbSymbolTableRecord::IsValidName(name)) {
    PrintLine(L"\"" + name + L"\" is not a valid layer name.");
    return false;
  }
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return false;
  if (table->has(name.c_str())) {
    table->close();
    PrintLine(L"Layer \"" + name + L"\" already exists.");
    return false;
  }
  AcDbLayerTableRecord* layer = new AcDbLayerTableRecord();
  layer->setName(name.c_str());
  AcCmColor white;
  white.setColorIndex(7);
  layer->setColor(white);
  layer->setLinetypeObjectId(db->continuousLinetype());
  AcDbObjectId newId;
  // If add fails, the record is deleted here and not in the database; when it succeeds, the record
  // is closed instead.
  Acad::ErrorStatus es = table->add(newId, layer);
  table->close();
  if (es != Acad::eOk) {
    delete layer;
    PrintLine(FormatWide(L"Layer \"%s\" could not be made (%s).", name.c_str(), acadErrorStatusText(es)));
    return false;
  }
  layer->close();
  if (id) *id = newId;
  return true;
}

// Reads as not frozen when the record cannot be opened, so MakeCurrent then goes on to set it.
bool IsFrozen(AcDbObjectId id) {
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return false;
  bool frozen = layer->isFrozen();
  layer->close();
  return frozen;
}

void MakeCurrent(AcDbDatabase* db, AcDbObjectId id) {
  if (IsFrozen(id)) {
    PrintLine(L"Layer \"" + LayerName(id) + L"\" is frozen and cannot be made current.");
    return;
  }
  db->setClayer(id);
}

AcDbObjectId LayerId(AcDbDatabase* db, const std::wstring& name) {
  AcDbLayerTable* table = nullptr;
  AcDbObjectId id;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return id;
  table->getAt(name.c_str(), id);
  table->close();
  return id;
}

// Enter keeps the current layer; an existing name is reused, and only a missing one is created
// before it becomes current.
void MakeOption(AcDbDatabase* db) {
  std::wstring current = LayerName(db->clayer()), name;
  if (Ask(L"Enter name for new layer (becomes the current layer) <" + current + L">: ", name) != RTNORM) return;
  if (name.empty()) return;
  AcDbObjectId id = LayerId(db, name);
  // NewLayer fills id only on success, so a failure returns before MakeCurrent.
  if (id.isNull() && !NewLayer(db, name, &id)) return;
  MakeCurrent(db, id);
}

// Takes one literal name, not a pattern; an unknown name is reported and nothing changes.
void SetOption(AcDbDatabase* db) {
  std::wstring name;
  if (Ask(L"Enter layer name to make current: ", name) != RTNORM || name.empty()) return;
  AcDbObjectId id = LayerId(db, name);
  if (id.isNull()) {
    PrintLine(L"Cannot find layer \"" + name + L"\".");
    return;
  }
  MakeCurrent(db, id);
}

// Each name is made on its own, so a bad or taken name does not stop the others; names here are
// literal, not patterns.
void NewOption(AcDbDatabase* db) {
  std::wstring list;
  if (Ask(L"Enter name list for new layer(s): ", list) != RTNORM) return;
  for (const std::wstring& name : SplitNames(list)) NewLayer(db, name);
}

// Enter means No; "y" already matches because "Yes" has one capital.
bool AskYes(const std::wstring& prompt) {
  std::wstring answer;
  if (Ask(prompt, answer) != RTNORM) return false;
  return !answer.empty() && MatchesKeyword(answer, L"Yes");
}

// ON, OFF, Freeze, Thaw, LOck, Unlock: a state for the listed layers.
void StateOption(AcDbDatabase* db, const std::wstring& option) {
  // Any option not listed falls through to "unlock"; the caller passes only the six state options.
  std::wstring what = option == L"ON" ? L"turn on" : option == L"OFF" ? L"turn off" : option == L"Freeze" ? L"freeze"
                    : option == L"Thaw" ? L"thaw" : option == L"LOck" ? L"lock" : L"unlock";
  std::wstring list;
  if (Ask(L"Enter name list of layer(s) to " + what + L": ", list) != RTNORM || list.empty()) return;
  std::vector<AcDbObjectId> ids = FindLayers(db, list);
  AcDbObjectId current = db->clayer();
  // The current layer is dropped from a freeze with a message; one erase is enough because
  // FindLayers lists each layer once.
  if (option == L"Freeze" && std::find(ids.begin(), ids.end(), current) != ids.end()) {
    PrintLine(L"Cannot freeze layer \"" + LayerName(current) + L"\": it is the current layer.");
    ids.erase(std::find(ids.begin(), ids.end(), current));
  }
  // Turning the current layer off needs a Yes; any other answer, Enter included, leaves it on
  // while the other layers still change.
  if (option == L"OFF" && std::find(ids.begin(), ids.end(), current) != ids.end() &&
      !AskYes(L"Really want layer \"" + LayerName(current) + L"\" (the current layer) off? [Yes/No] <No>: "))
    ids.erase(std::find(ids.begin(), ids.end(), current));
  // Exactly one of the six tests holds for a given option, so each layer gets one change.
  ChangeLayers(ids, [&](AcDbLayerTableRecord* layer) {
    if (option == L"ON") layer->setIsOff(false);
    if (option == L"OFF") layer->setIsOff(true);
    if (option == L"Freeze") layer->setIsFrozen(true);
    if (option == L"Thaw") layer->setIsFrozen(false);
    if (option == L"LOck") layer->setIsLocked(true);
    if (option == L"Unlock") layer->setIsLocked(false);
  });
}

// A colour number 1..255 or one of the seven named colours; 0 when it is neither.
int ColorFromText(const std::wstring& text) {
  // Position gives the number: red is 1 and white is 7.
  static const wchar_t* names[] = {L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};
  for (int i = 0; i < 7; ++i)
    if (SameUpper(text, names[i])) return i + 1;
  // At most three digits keeps stoi in range; "007" gives 7, while "0" and "256" give 0, which
  // means invalid.
  if (text.empty() || text.find_first_not_of(L"0123456789") != std::wstring::npos || text.size() > 3) return 0;
  int n = std::stoi(text);
  return n >= 1 && n <= 255 ? n : 0;
}

// The colour is asked and checked before the layers, and Enter at the layer prompt means the
// current layer.
void ColorOption(AcDbDatabase* db) {
  std::wstring text;
  if (Ask(L"Enter color name or number (1-255): ", text) != RTNORM || text.empty()) return;
  int color = ColorFromText(text);
  if (color == 0) {
    PrintLine(L"\"" + text + L"\" is not a colour: enter 1 to 255 or red, yellow, green, cyan, blue, magenta, white.");
    return;
  }
  std::wstring current = LayerName(db->clayer()), list;
  if (Ask(FormatWide(L"Enter name list of layer(s) for color %d <%s>: ", color, current.c_str()), list) != RTNORM) return;
  if (list.empty()) list = current;
  AcCmColor value;
  value.setColorIndex(static_cast<Adesk::UInt16>(color));
  ChangeLayers(FindLayers(db, list), [&](AcDbLayerTableRecord* layer) { layer->setColor(value); });
}

// Enter lists every layer through the pattern "*".
void ListOption(AcDbDatabase* db) {
  std::wstring pattern;
  if (Ask(L"Enter layer name(s) to list <*>: ", pattern) != RTNORM) return;
  if (pattern.empty()) pattern = L"*";
  AcDbObjectId current = db->clayer();
  PrintLine(L"Layer name           State                  Color  Linetype");
  // Each layer is reopened for reading; if its linetype cannot be opened, the name column stays
  // empty.
  for (AcDbObjectId id : FindLayers(db, pattern)) {
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) continue;
    std::wstring state = std::wstring(layer->isOff() ? L"Off" : L"On") + (layer->isFrozen() ? L" Frozen" : L" Thawed") +
                         (layer->isLocked() ? L" Locked" : L" Unlocked");
    std::wstring name = layer->nameString();
    int color = layer->color().colorIndex();
    AcDbObjectId linetype = layer->linetypeObjectId();
    layer->close();
    std::wstring ltName;
    AcDbLinetypeTableRecord* lt = nullptr;
    if (acdbOpenObject(lt, linetype, AcDb::kForRead) == Acad::eOk) {
      ltName = lt->nameString();
      lt->close();
    }
    PrintLine(FormatWide(L"%-20s %-22s %5d  %s", name.c_str(), state.c_str(), color, ltName.c_str()));
  }
  PrintLine(L"Current layer: \"" + LayerName(current) + L"\"");
}

// Asks for options until Enter or a failed input; an unknown option is reported and asked again,
// not ending the command.
void LayerCommand() {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  static const wchar_t* options[] = {L"?", L"Make", L"Set", L"New", L"ON", L"OFF", L"Color", L"Freeze", L"Thaw", L"LOck", L"Unlock"};
  PrintLine(L"Current layer: \"" + LayerName(db->clayer()) + L"\"");
  for (;;) {
    std::wstring typed;
    if (Ask(L"Enter an option [?/Make/Set/New/ON/OFF/Color/Freeze/Thaw/LOck/Unlock]: ", typed) != RTNORM) return;
    if (typed.empty()) return;
    std::wstring option;
    // Every keyword is tried, and a later match replaces an earlier one.
    for (const wchar_t* o : options)
      if (MatchesKeyword(typed, o)) option = o;
    if (option.empty()) {
      PrintLine(L"\"" + typed + L"\" is not an option of -LAYER.");
      continue;
    }
    if (option == L"?") ListOption(db);
    else if (option == L"Make") MakeOption(db);
    else if (option == L"Set") SetOption(db);
    else if (option == L"New") NewOption(db);
    else if (option == L"Color") ColorOption(db);
    else StateOption(db, option);
  }
}

}  // namespace

void RegisterLayerCommand() {
  CommandProcessor& processor = CommandProcessor::instance();
  processor.addBuiltin(L"LAYER", LayerCommand);
}

}  // namespace zhost
