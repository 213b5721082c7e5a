// Gathering the workbench page's state and its changes.
#include "host/web/WorkbenchView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "host/ap/AcApDocManager.h"
#include "host/ap/AcApDocument.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDatabaseReactor.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/AcEdJig.h"
#include "host/ed/CommandProcessor.h"
#include "host/gi/AciColors.h"
#include "host/gi/Regenerate.h"
#include "host/mfc/Dialog.h"
#include "host/mfc/DialogScripting.h"
#include "host/mfc/Menu.h"
#include "host/win/Console.h"
#include "host/win/ControlWindows.h"
#include "host/win/TextConv.h"
#include "host/win/WinMessages.h"

namespace zhost {

namespace {

using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;

// Four decimals, e.g. 1.234567 becomes 1.2346: the JSON stays short, and the same drawing gives
// the same text, which the comparisons with sent_ rely on.
double Rounded(double v) { return std::round(v * 1e4) / 1e4; }

// A true color is used as it is; otherwise the resolved color index is mapped to RGB. The result
// "#rrggbb" is seven characters plus the terminator in hex[8].
std::string ColorOf(const Primitive& p) {
  Rgb c;
  if (p.resolvedColor.isByColor()) c.r = p.resolvedColor.red(), c.g = p.resolvedColor.green(), c.b = p.resolvedColor.blue();
  else c = AciToRgb(p.resolvedColorIndex, false);
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
  return hex;
}

// Only x and y are sent; z is dropped.
void AddPoint(json& list, const AcGePoint3d& p) {
  list.push_back(Rounded(p.x));
  list.push_back(Rounded(p.y));
}

// An arc as points along it: about every 5 degrees, at least 8 pieces.
json ArcPoints(const Primitive& p) {
  json pts = json::array();
  // x points along the start vector and y a quarter turn from it in the arc's plane (normal × x),
  // so angle a runs from the start by the sweep's sign.
  AcGeVector3d x = p.startVector.normal(), y = p.normal.normal().crossProduct(x);
  // Example: a sweep of π/2 takes 90/5 = 18 pieces, or 19 points; a 10° sweep would take 2, so 8
  // are used.
  int pieces = std::max(8, static_cast<int>(std::ceil(std::fabs(p.sweep) / (kPi / 36))));
  for (int i = 0; i <= pieces; ++i) {
    double a = p.sweep * i / pieces;
    AddPoint(pts, p.center + x * (p.radius * std::cos(a)) + y * (p.radius * std::sin(a)));
  }
  // A sector closes through its center, which ends the point list.
  if (p.arcType == kAcGiArcSector) AddPoint(pts, p.center);
  return pts;
}

json PrimitiveJson(const Primitive& p) {
  // Point lists are flat, x then y for each point; a text's angle is in radians from its
  // direction; "f": 1 is added only when the primitive is filled.
  json out = {{"c", ColorOf(p)}};
  switch (p.kind) {
    case Primitive::kPolyline:
    case Primitive::kPolygon:
    case Primitive::kXline:
    case Primitive::kRay: {
      static const char* const kKinds[] = {"l", "g", "c", "a", "x", "r", "t"};
      out["t"] = kKinds[p.kind];
      json pts = json::array();
      for (const AcGePoint3d& pt : p.points) AddPoint(pts, pt);
      out["p"] = pts;
      break;
    }
    case Primitive::kCircle:
      out["t"] = "c";
      out["x"] = Rounded(p.center.x), out["y"] = Rounded(p.center.y), out["r"] = Rounded(p.radius);
      break;
    case Primitive::kArc:
      out["t"] = p.arcType == kAcGiArcSimple ? "l" : "g";
      out["p"] = ArcPoints(p);
      break;
    case Primitive::kText:
      out["t"] = "t";
      out["x"] = Rounded(p.position.x), out["y"] = Rounded(p.position.y);
      out["a"] = Rounded(std::atan2(p.direction.y, p.direction.x));
      out["h"] = Rounded(p.height), out["w"] = Rounded(p.width);
      out["s"] = ToUtf8(p.text);
      break;
  }
  if (p.filled()) out["f"] = 1;
  return out;
}

std::string HandleKey(AcDbObjectId id) {
  char text[24];
  // The handle in uppercase hex, e.g. 42 gives "2A"; 24 characters hold the 16 digits of any
  // 64-bit value.
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(static_cast<Adesk::UInt64>(id.handle())));
  return text;
}

// The kind word of a control's print line ("<id> <kind> ...").
std::string KindOf(HWND control) {
  // Example: "1001 button OK" gives "button", "5 edit" gives "edit", and a line without a space
  // gives "window".
  std::wstring line = DescribeControl(control);
  size_t a = line.find(L' ');
  if (a == std::wstring::npos) return "window";
  size_t b = line.find(L' ', a + 1);
  return ToUtf8(line.substr(a + 1, b == std::wstring::npos ? std::wstring::npos : b - a - 1));
}

std::wstring ItemText(HWND c, UINT lenMessage, UINT textMessage, int index) {
  // The length is asked for first, so the buffer holds n characters and a terminator; a negative
  // length gives an empty text, and wcslen trims to what was written.
  LRESULT n = ::SendMessageW(c, lenMessage, static_cast<WPARAM>(index), 0);
  if (n < 0) return L"";
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  ::SendMessageW(c, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(std::wcslen(text.c_str()));
  return text;
}

// The items and selection of a list-like control.
void AddItems(HWND c, json& out) {
  json items = json::array();
  LRESULT selection = -1;
  // Only combo boxes, list boxes and tab controls get "items" and "sel"; "sel" is the control's
  // own answer to its get-selection message.
  if (c->className == WC_COMBOBOXW) {
    LRESULT n = ::SendMessageW(c, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) items.push_back(ToUtf8(ItemText(c, CB_GETLBTEXTLEN, CB_GETLBTEXT, i)));
    selection = ::SendMessageW(c, CB_GETCURSEL, 0, 0);
  } else if (c->className == WC_LISTBOXW) {
    LRESULT n = ::SendMessageW(c, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) items.push_back(ToUtf8(ItemText(c, LB_GETTEXTLEN, LB_GETTEXT, i)));
    selection = ::SendMessageW(c, LB_GETCURSEL, 0, 0);
  } else if (c->className == WC_TABCONTROLW) {
    LRESULT n = ::SendMessageW(c, TCM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) items.push_back(ToUtf8(TabText(c, i)));
    selection = ::SendMessageW(c, TCM_GETCURSEL, 0, 0);
  } else {
    return;
  }
  out["items"] = items;
  out["sel"] = selection;
}

// The text the control shows (an editable combo box keeps it in its edit part).
std::string TextOf(HWND c) {
  int n = GetWindowTextLengthW(c);
  // When the window reports no text, the control's stored text is sent instead.
  if (n <= 0) return ToUtf8(c->text);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(c, &text[0], n + 1)));
  return ToUtf8(text);
}

// The controls under `parent`, positions relative to the dialog (dx, dy: the parent's offset).
void AddControls(HWND parent, int dx, int dy, bool shown, json& controls) {
  // Depth first, parents before their children: a group box at (10, 20) holding a button at (5, 5)
  // puts the button at (15, 25). A control counts as visible only when each of its ancestors is.
  for (HWND c : ChildWindows(parent)) {
    json control = {{"id", c->id},
                    {"kind", KindOf(c)},
                    {"text", TextOf(c)},
                    {"x", dx + c->rect.left},
                    {"y", dy + c->rect.top},
                    {"w", c->rect.right - c->rect.left},
                    {"h", c->rect.bottom - c->rect.top},
                    {"visible", shown && c->visible},
                    {"enabled", c->enabled}};
    if (c->className == WC_BUTTONW) control["check"] = ::SendMessageW(c, BM_GETCHECK, 0, 0);
    AddItems(c, control);
    controls.push_back(control);
    AddControls(c, dx + c->rect.left, dy + c->rect.top, shown && c->visible, controls);
  }
}

json MenuJson(HMENU menu) {
  json items = json::array();
  for (const HMENU__::Item& it : menu->items) {
    // A separator replaces the whole item, though the checked and grey marks may still be added to
    // it; a submenu nests its items under the item.
    json item = {{"id", it.id}, {"text", ToUtf8(PlainMenuText(it.text))}};
    if (it.flags & MF_SEPARATOR) item = {{"sep", true}};
    if (it.flags & MF_CHECKED) item["checked"] = true;
    if (it.flags & (MF_GRAYED | MF_DISABLED)) item["grey"] = true;
    if (it.popup) item["items"] = MenuJson(it.popup)["items"];
    items.push_back(item);
  }
  return {{"items", items}};
}

json DialogJson(CDialog& dialog) {
  HWND w = dialog.m_hWnd;
  json controls = json::array();
  AddControls(w, 0, 0, true, controls);
  json out = {{"id", dialog.GetTemplateId()},  {"caption", ToUtf8(w->text)},   {"modal", dialog.IsModal()},
          {"visible", w->visible},         {"enabled", w->enabled},         {"x", w->rect.left},
          {"y", w->rect.top},              {"w", w->rect.right - w->rect.left},
          {"h", w->rect.bottom - w->rect.top}, {"controls", controls}};
  if (HMENU bar = ::GetMenu(w)) out["menubar"] = MenuJson(bar)["items"];
  return out;
}

std::string Mode() {
  // "command" only when idle at the plain "Command: " prompt; any other prompt, such as one inside
  // a command, is "input".
  if (AcEdJig::dragging()) return "drag";
  CommandProcessor& processor = CommandProcessor::instance();
  return processor.idle() && processor.waitingPrompt() == L"Command: " ? "command" : "input";
}

}  // namespace

// The drawing's reports: the entities of model space that changed; anything else that is
// shown (tables, blocks, header variables) changes everything.
class WorkbenchView::Watcher : public AcDbDatabaseReactor {
 public:
  // Registers on construction and removes itself on destruction, unless goodbye has already
  // cleared db_, in which case nothing is removed.
  explicit Watcher(AcDbDatabase* db) : db_(db) { db_->addReactor(this); }
  ~Watcher() override {
    if (db_) db_->removeReactor(this);
  }
  void objectAppended(const AcDbDatabase*, const AcDbObject* o) override { note(o); }
  void objectUnAppended(const AcDbDatabase*, const AcDbObject* o) override { note(o); }
  void objectReAppended(const AcDbDatabase*, const AcDbObject* o) override { note(o); }
  void objectModified(const AcDbDatabase*, const AcDbObject* o) override { note(o); }
  void objectErased(const AcDbDatabase*, const AcDbObject* o, Adesk::Boolean) override { note(o); }
  void headerSysVarChanged(const AcDbDatabase*, const ACHAR*, Adesk::Boolean) override { everything = true; }
  void goodbye(const AcDbDatabase*) override {
    db_ = nullptr;
    everything = true;
  }

  // The model-space entities to redraw at the next update, and the flag that asks for a full
  // regeneration instead.
  std::set<AcDbObjectId> changed;
  bool everything = false;

 private:
  void note(const AcDbObject* o) {
    if (!o || !db_) return;
    // Model-space entities are noted one by one; paper-space ones are ignored, since only model
    // space is regenerated; an entity of any other owner makes everything redraw.
    if (o->isKindOf(AcDbEntity::desc())) {
      if (o->ownerId() == db_->modelSpaceId()) changed.insert(o->objectId());
      else if (o->ownerId() != db_->paperSpaceId()) everything = true;  // a block's entity
      return;
    }
    // A space's own record changes with every entity appended to it.
    if (o->objectId() == db_->modelSpaceId() || o->objectId() == db_->paperSpaceId()) return;
    // Any symbol table record other than the two spaces' own records changes everything; any other
    // object is ignored.
    if (o->isKindOf(AcDbSymbolTableRecord::desc())) everything = true;
  }

  AcDbDatabase* db_;
};

WorkbenchView::WorkbenchView(std::string folder) : folder_(std::move(folder)) {}

WorkbenchView::~WorkbenchView() = default;

json PrimitivesJson(const EntityGraphics& graphics) {
  json prims = json::array();
  for (const Primitive& p : graphics.primitives) prims.push_back(PrimitiveJson(p));
  return prims;
}

void WorkbenchView::redraw(const AcDbObjectId& id, json& changed, json& gone) {
  const std::string key = HandleKey(id);
  AcDbEntity* ent = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(ent, id, AcDb::kForRead);
  // Put back into the watcher's set, which drawingChanges has swapped out, so it is tried at the
  // next update rather than again in this loop.
  if (es == Acad::eWasOpenForWrite) {  // still being changed: drawn at the next update
    watcher_->changed.insert(id);
    return;
  }
  std::string text;
  json prims;
  // An entity that cannot be opened, or is not shown, leaves text empty and is sent as gone if the
  // page has it.
  if (es == Acad::eOk) {
    if (IsShown(ent)) {
      RegenRecord record;
      prims = PrimitivesJson(DrawEntity(ent, record));
      text = prims.dump();
    }
    ent->close();
  }
  auto old = sent_.find(key);
  if (text.empty()) {
    if (old == sent_.end()) return;
    sent_.erase(old);
    gone.push_back(key);
    return;
  }
  // The same primitives as last sent: nothing goes to the page.
  if (old != sent_.end() && old->second == text) return;
  sent_[key] = std::move(text);
  changed[key] = std::move(prims);
}

void WorkbenchView::setMessageBox(const MessageBoxView* box) {
  // The box is copied, so the caller's box need not outlive the view; null removes it.
  box_.reset(box ? new MessageBoxView(*box) : nullptr);
}

void WorkbenchView::put(json& delta, const char* key, json value) {
  // snapshot_ keeps the last value sent under each key, and a value equal to it adds nothing to
  // the delta.
  if (snapshot_.contains(key) && snapshot_[key] == value) return;
  snapshot_[key] = value;
  delta[key] = std::move(value);
}

json WorkbenchView::changes() {
  json delta = json::object();
  const std::wstring& transcript = Console::instance().transcript();
  // A transcript shorter than what was sent has been cleared, so it is sent again from its start.
  if (transcript.size() < transcriptSent_) transcriptSent_ = 0;
  if (transcript.size() > transcriptSent_) {
    // Only the new tail is sent: with 1000 characters sent and 1200 there now, 200 go out.
    std::string added = ToUtf8(transcript.substr(transcriptSent_));
    delta["transcript"] = added;
    // The page keeps the last part of a long session.
    std::string all = snapshot_.value("transcript", std::string()) + added;
    // The snapshot keeps only the last 200000 bytes, while the delta still carries the whole
    // addition.
    if (all.size() > 200000) all.erase(0, all.size() - 200000);
    snapshot_["transcript"] = all;
    transcriptSent_ = transcript.size();
  }
  put(delta, "prompt", ToUtf8(CommandProcessor::instance().waitingPrompt()));
  put(delta, "mode", Mode());

  json docs = json::array();
  AcApDocManager* manager = acDocManagerPtr();
  std::unique_ptr<AcApDocumentIterator> it(manager->newAcApDocumentIterator());
  for (; it && !it->done(); it->step())
    docs.push_back({{"title", ToUtf8(it->document()->docTitle())}, {"current", it->document() == manager->curDocument()}});
  put(delta, "docs", docs);

  json dialogs = json::array();
  for (CDialog* dialog : OpenDialogs()) dialogs.push_back(DialogJson(*dialog));
  put(delta, "dialogs", dialogs);
  // No menu, or a handle that is no longer a menu, gives null.
  put(delta, "menu", menu_ && IsMenu(menu_) ? MenuJson(menu_) : json());
  json box;
  if (box_) {
    box = {{"caption", ToUtf8(box_->caption)}, {"text", ToUtf8(box_->text)}, {"icon", ToUtf8(box_->icon)},
           {"default", box_->defaultButton}};
    json buttons = json::array();
    for (const std::wstring& b : box_->buttons) buttons.push_back(ToUtf8(b));
    box["buttons"] = buttons;
  }
  put(delta, "box", box);

  json files = json::array();
  std::error_code ec;
  // Regular files only, sorted by name; a folder that cannot be read gives an empty list through
  // ec.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  put(delta, "files", files);

  drawingChanges(delta);
  return delta;
}

// The entities that are new, changed or gone, the draw order when it changed, and the jig's
// entity while one is dragged. Another drawing than last time starts the page's view afresh.
void WorkbenchView::drawingChanges(json& delta) {
  AcApDocument* doc = acDocManagerPtr()->curDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  // A switch to another document, or to none, drops all that was sent and tells the page to reset.
  const bool another = db != database_;
  if (another) {
    watcher_.reset();
    database_ = db;
    sent_.clear();
    order_.clear();
    snapshot_["ents"] = json::object();
    snapshot_["order"] = json::array();
    delta["reset"] = true;
  }
  json changed = json::object(), gone = json::array();
  // A full regeneration when the drawing is new, no watcher is set, or the watcher saw a change
  // that can touch everything; the new watcher starts with an empty set and a clear flag.
  if (another || !watcher_ || watcher_->everything) {
    watcher_.reset(db ? new Watcher(db) : nullptr);
    RegenRecord record;
    if (db) {
      RegenOptions options;
      options.paperSpace = false;
      Regenerate(db, record, options);
    }
    // now holds every entity drawn this time, so keys sent before and absent now are gone, and
    // sent_ becomes now.
    std::map<std::string, std::string> now;
    for (const EntityGraphics& g : record.entities) {
      std::string key = HandleKey(g.id);
      json prims = PrimitivesJson(g);
      std::string text = prims.dump();
      auto old = sent_.find(key);
      if (old == sent_.end() || old->second != text) changed[key] = std::move(prims);
      now[key] = std::move(text);
    }
    for (const auto& [key, text] : sent_)
      if (!now.count(key)) gone.push_back(key);
    sent_ = std::move(now);
  } else {
    std::set<AcDbObjectId> ids;
    // Swapped out so that redraw can put an entity back for the next update without it being
    // visited again here.
    ids.swap(watcher_->changed);
    for (AcDbObjectId id : ids) redraw(id, changed, gone);
  }
  json& ents = snapshot_["ents"];
  // snapshot_'s "ents" takes the same changes, so a page that connects later gets the current
  // entities whole.
  for (auto& [key, prims] : changed.items()) ents[key] = prims;
  for (const json& key : gone) ents.erase(key.get<std::string>());
  if (!changed.empty()) delta["ents"] = std::move(changed);
  if (!gone.empty()) delta["gone"] = std::move(gone);

  // The draw order: usually the old one without the entities gone and with the new ones at its
  // end, which the page works out from "gone" and "added"; else it is sent whole.
  std::vector<std::string> order;
  if (db)
    for (AcDbObjectId id : BlockDrawOrder(db->modelSpaceId())) order.push_back(HandleKey(id));
  std::set<std::string> goneKeys;
  if (delta.contains("gone"))
    for (const json& key : delta["gone"]) goneKeys.insert(key.get<std::string>());
  std::vector<std::string> kept;
  for (const std::string& key : order_)
    if (!goneKeys.count(key)) kept.push_back(key);
  // Example: old order A, B, C with B gone leaves kept A, C; a new order A, C, D starts with kept,
  // so only "added": [D] is sent, while a new order C, A is sent whole. The length test comes
  // first, so std::equal never reads past order.
  if (another || order.size() < kept.size() || !std::equal(kept.begin(), kept.end(), order.begin())) {
    snapshot_["order"] = order;
    delta["order"] = order;
  } else if (order.size() > kept.size()) {
    json added = std::vector<std::string>(order.begin() + static_cast<std::ptrdiff_t>(kept.size()), order.end());
    for (const json& key : added) snapshot_["order"].push_back(key);
    delta["added"] = std::move(added);
  } else if (!goneKeys.empty()) {
    // Same length as kept, with some gone: the page's own removal already gives this order, so
    // only the snapshot is updated.
    snapshot_["order"] = order;
  }
  order_ = std::move(order);

  json jig;
  // While a jig drags, its entity is drawn as it stands; otherwise "jig" is null, and either one
  // is sent only when it changed.
  if (AcEdJig* dragged = AcEdJig::dragging()) {
    if (AcDbEntity* ent = dragged->entity()) {
      RegenRecord drawn;
      jig = PrimitivesJson(DrawEntity(ent, drawn));
    }
  }
  put(delta, "jig", jig);
}

}  // namespace zhost
