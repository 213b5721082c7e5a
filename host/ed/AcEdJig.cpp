// AcEdJig over the command processor's input, and the "%move" directive that feeds it cursor
// positions.
#include "host/ed/AcEdJig.h"

#include <cmath>
#include <cstdarg>
#include <cwchar>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/ClickFeed.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#include "host/gi/Regenerate.h"
#include "host/rx/AcRxClass.h"
#include "host/win/WideFormat.h"

ZHOST_RX_HOST_MEMBERS(AcEdJig, AcRxObject, nullptr)

namespace {

const double kPi = 3.14159265358979323846;

enum Kind { kPointKind, kDistKind, kAngleKind, kStringKind };

// The characters acquireString's buffer holds before its terminating zero.
const size_t kJigStringLimit = 2048;

// The jig currently inside drag(), null when none; a function-local static, so it is set up on
// first use. MoveDirective reads it through AcEdJig::dragging().
AcEdJig*& Dragging() {
  static AcEdJig* jig = nullptr;
  return jig;
}

// Marks the jig as the one being dragged (drags may nest: a sampler may start another jig).
class DragScope {
 public:
  // Saves the jig that was being dragged and restores it on destruction, even when the sampler
  // throws, so a nested drag hands control back to the outer jig when it ends.
  explicit DragScope(AcEdJig* jig) : previous_(Dragging()) { Dragging() = jig; }
  ~DragScope() { Dragging() = previous_; }
  DragScope(const DragScope&) = delete;
  DragScope& operator=(const DragScope&) = delete;

 private:
  AcEdJig* previous_;
};

// Strips spaces, tabs and line breaks at both ends: "  3,4 \r\n" gives "3,4"; an all-blank string
// gives an empty one.
std::wstring Trim(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return L"";
  size_t e = s.find_last_not_of(L" \t\r\n");
  return s.substr(b, e - b + 1);
}

// fmod keeps the sign of its argument, so negatives are lifted by one turn to land in [0, 2π):
// -π/2 gives 3π/2, and 5π gives π.
double NormalizeAngle(double a) {
  a = std::fmod(a, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  return a;
}

// The stored last point is a UCS point; it is converted to world so it can serve as acquire's
// default base.
AcGePoint3d LastPointWorld() {
  ads_point last = {0, 0, 0};
  zhost::GetLastPoint(last);
  return zhost::UcsToWorld(AcGePoint3d(last[0], last[1], last[2]));
}

// The angle of the direction from a to b (world points) in the UCS's XY plane.
double UcsAngle(const AcGePoint3d& a, const AcGePoint3d& b) {
  // The world vector is turned into the UCS before atan2, so the angle is measured in the UCS
  // plane: a vector along UCS Y gives π/2.
  AcGeVector3d d = zhost::WorldToUcs(b - a);
  return NormalizeAngle(std::atan2(d.y, d.x));
}

// The graphics of the most recent jig entity, drawn here only while no drawer is installed; read
// through DraggedGraphics().
zhost::RegenRecord& DraggedRecord() {
  static zhost::RegenRecord record;
  return record;
}

// An optional replacement for the built-in drawing of the jig entity; an empty function means
// DrawJigEntity uses the record.
std::function<void(AcDbEntity*)>& Drawer() {
  static std::function<void(AcDbEntity*)> drawer;
  return drawer;
}

}  // namespace

namespace zhost {

const RegenRecord& DraggedGraphics() { return DraggedRecord(); }

void DrawJigEntity(AcDbEntity* entity) {
  if (!entity) return;
  // An installed drawer takes the entity and DraggedRecord is left as it was.
  if (Drawer()) {
    Drawer()(entity);
    return;
  }
  // Cleared first so the record holds only the latest entity's graphics.
  DraggedRecord().clear();
  DrawEntity(entity, DraggedRecord());
}

void SetJigEntityDrawer(std::function<void(AcDbEntity*)> drawer) { Drawer() = std::move(drawer); }

}  // namespace zhost

AcEdJig::AcEdJig() = default;

AcEdJig::~AcEdJig() {
  // Drops the global pointer so a %move after destruction finds no jig; DragScope's later restore
  // still applies.
  if (Dragging() == this) Dragging() = nullptr;
}

void AcEdJig::setDispPrompt(const ACHAR* format, ...) {
  // A null format clears the prompt instead of formatting.
  if (!format) {
    prompt_.clear();
    return;
  }
  va_list args;
  va_start(args, format);
  prompt_ = zhost::FormatWideV(format, args);
  va_end(args);
}

void AcEdJig::setKeywordList(const ACHAR* keywords) { keywords_ = keywords ? keywords : L""; }

AcEdJig::DragStatus AcEdJig::sampler() { return kNoChange; }
Adesk::Boolean AcEdJig::update() { return Adesk::kTrue; }
AcDbEntity* AcEdJig::entity() const { return nullptr; }

AcEdJig* AcEdJig::dragging() { return Dragging(); }

// The drag style is ignored; the drag runs as the plain overload.
AcEdJig::DragStatus AcEdJig::drag(const AcEdDragStyle&) { return drag(); }

AcEdJig::DragStatus AcEdJig::drag() {
  DragScope scope(this);
  for (;;) {
    // feed_ stays kNone while waiting for a line, which is the only time moveCursor samples.
    feed_ = Feed::kNone;
    std::wstring line;
    int rc = zhost::CommandProcessor::instance().getInput(prompt_, line);
    // The line just read is handled as a click: every per-click field is reset before the sampler
    // sees it.
    feed_ = Feed::kClick;
    clickText_ = line;
    // Any result other than RTNORM makes readClick answer kCancel.
    clickCancel_ = rc != RTNORM;
    clickRejected_ = false;
    clickAcquired_ = false;
    clickStatus_ = kCancel;
    DragStatus sampled = kCancel;
    try {
      sampled = sampler();
    } catch (...) {
      // Resets the feed so a later move is not blocked; DragScope unwinds the dragged jig.
      feed_ = Feed::kNone;
      throw;
    }
    // A refused answer, a blank one with no null response allowed, or a click taken by a filter
    // asks for the line again.
    if (clickRejected_) continue;
    if (sampled == kNormal) update();
    zhost::DrawJigEntity(entity());
    feed_ = Feed::kNone;
    // When the sampler acquired from the click, the acquire's status wins over what the sampler
    // returned.
    return clickAcquired_ ? clickStatus_ : sampled;
  }
}

void AcEdJig::moveCursor(const AcGePoint3d& ucsPoint) {
  // A prompt inside the sampler (a nested input during the click) sees no moves.
  if (feed_ != Feed::kNone) return;
  // While kMove is set, acquire answers from cursor3d_ without reading any text.
  feed_ = Feed::kMove;
  cursor3d_ = zhost::UcsToWorld(ucsPoint);
  try {
    if (sampler() == kNormal) update();
    zhost::DrawJigEntity(entity());
  } catch (...) {
    feed_ = Feed::kNone;
    throw;
  }
  feed_ = Feed::kNone;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) {
  double unused = 0;
  return acquire(nullptr, kPointKind, unused, point, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint) {
  double unused = 0;
  return acquire(&basePoint, kPointKind, unused, point, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance) {
  AcGePoint3d unused;
  return acquire(nullptr, kDistKind, distance, unused, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& basePoint) {
  AcGePoint3d unused;
  return acquire(&basePoint, kDistKind, distance, unused, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle) {
  AcGePoint3d unused;
  return acquire(nullptr, kAngleKind, angle, unused, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& basePoint) {
  AcGePoint3d unused;
  return acquire(&basePoint, kAngleKind, angle, unused, nullptr);
}

// The buffer holds kJigStringLimit characters plus the terminating zero.
AcEdJig::DragStatus AcEdJig::acquireString(ACHAR (&text)[2049]) {
  double unused = 0;
  AcGePoint3d unusedPoint;
  std::wstring answer;
  DragStatus status = acquire(nullptr, kStringKind, unused, unusedPoint, &answer);
  if (status == kNormal) {
    // readClick refused anything longer.
    size_t n = std::min<size_t>(answer.size(), kJigStringLimit);
    std::wmemcpy(text, answer.c_str(), n);
    text[n] = L'\0';
  }
  return status;
}

AcEdJig::DragStatus AcEdJig::acquire(const AcGePoint3d* base, int kind, double& value, AcGePoint3d& point,
                                     std::wstring* text) {
  // Outside drag() and moveCursor() there is nothing to acquire.
  if (feed_ == Feed::kNone) return kCancel;
  AcGePoint3d from = base ? *base : LastPointWorld();
  if (feed_ == Feed::kMove) {
    // A cursor move carries no text, so a string prompt sees no change.
    if (kind == kStringKind) return kNoChange;
    point = cursor3d_;
    // Example: from (0,0,0) and cursor (3,4,0) give a distance of 5.
    if (kind == kDistKind) value = from.distanceTo(cursor3d_);
    if (kind == kAngleKind) value = UcsAngle(from, cursor3d_);
    return kNormal;
  }
  // A second acquire in the same pass sees the same answer.
  if (clickAcquired_) {
    point = clickPoint_;
    value = clickValue_;
    if (text) *text = clickString_;
    return clickStatus_;
  }
  DragStatus status = readClick(from, kind, value, point, text);
  // drag() sees clickRejected_ and prompts again, so nothing is cached.
  if (clickRejected_) return kNoChange;
  clickAcquired_ = true;
  clickStatus_ = status;
  clickPoint_ = point;
  clickValue_ = value;
  if (text) clickString_ = *text;
  return status;
}

// Tries, in order: cancel, blank, keyword, string, number, point, other input, then an error
// message per kind.
AcEdJig::DragStatus AcEdJig::readClick(const AcGePoint3d& from, int kind, double& value, AcGePoint3d& point,
                                       std::wstring* text) {
  if (clickCancel_) return kCancel;
  std::wstring answer = Trim(clickText_);
  if (answer.empty()) {
    // With null responses allowed a blank line is kNull; a string prompt takes it as empty text;
    // otherwise it is silently asked again.
    if (controls_ & kNullResponseAccepted) return kNull;
    if (kind == kStringKind) {
      *text = L"";
      return kNormal;
    }
    clickRejected_ = true;
    return kNoChange;
  }
  zhost::KeywordList keywords(keywords_);
  // index gives 0 for no match; a place N is returned as the DragStatus whose value is N.
  if (int place = keywords.index(answer)) {
    zhost::SetLastKeyword(keywords.match(answer));
    return static_cast<DragStatus>(place);
  }
  if (kind == kStringKind) {
    // The untrimmed line is measured and kept, while the keyword check used the trimmed one.
    if (clickText_.size() > kJigStringLimit)
      return refuse(zhost::TooLongMessage(kJigStringLimit).c_str());
    *text = clickText_;
    return kNormal;
  }
  double number = 0;
  bool outOfRange = false;
  // Numbers are tried only for distances and angles; a point prompt goes straight to point
  // parsing.
  if (kind != kPointKind && zhost::ParseReal(answer, number, &outOfRange)) {
    if (kind == kAngleKind) {
      // A typed angle is in degrees: 450 becomes 2.5π and normalizes to π/2; the zero and negative
      // checks do not apply to angles.
      value = NormalizeAngle(number * kPi / 180.0);
      return kNormal;
    }
    if ((controls_ & kNoZeroResponseAccepted) && number == 0.0) return refuse(L"Value must be nonzero.");
    if ((controls_ & kNoNegativeResponseAccepted) && number < 0.0) return refuse(L"Value must be positive.");
    value = number;
    return kNormal;
  }
  // A number that overflowed is refused before the text is tried as a point.
  if (outOfRange) return refuse(zhost::kValueOutOfRange);
  ads_point typed = {0, 0, 0};
  if (zhost::ParsePoint(answer, typed, &outOfRange)) {
    AcGePoint3d world = zhost::UcsToWorld(AcGePoint3d(typed[0], typed[1], typed[2]));
    // Left-button filters see the click first; one that takes it leaves the prompt waiting.
    if (zhost::FeedLeftClick(world)) {
      clickRejected_ = true;
      return kNoChange;
    }
    // The last point is stored as the typed UCS point, not the world one.
    if (!(controls_ & kDontUpdateLastPoint)) zhost::SetLastPoint(typed);
    point = world;
    if (kind == kDistKind) value = from.distanceTo(world);
    if (kind == kAngleKind) value = UcsAngle(from, world);
    return kNormal;
  }
  if (outOfRange) return refuse(zhost::kPointOutOfRange);
  if (controls_ & kAcceptOtherInputString) {
    // The raw answer is kept as the last keyword for the caller to read.
    zhost::SetLastKeyword(answer);
    return kOther;
  }
  if (kind == kDistKind) return refuse(L"Requires numeric distance or two points.");
  if (kind == kAngleKind) return refuse(L"Requires numeric angle or second point.");
  return refuse(L"Invalid point.");
}

AcEdJig::DragStatus AcEdJig::refuse(const wchar_t* message) {
  // Prints the message and marks the click rejected, so drag() prompts again.
  zhost::PrintLine(message);
  clickRejected_ = true;
  return kNoChange;
}

// Adds the jig entity to the current space of the working database and returns its id, or a null
// id on any failure; the entity is closed only on success.
AcDbObjectId AcEdJig::append() {
  AcDbEntity* ent = entity();
  AcDbDatabase* db = acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
  if (!ent || !db) return AcDbObjectId();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId id;
  Acad::ErrorStatus es = space->appendAcDbEntity(id, ent);
  space->close();
  if (es != Acad::eOk) return AcDbObjectId();
  ent->close();
  return id;
}

namespace {

// "%move x,y[,z]": a cursor position (UCS), sampled by the jig being dragged.
void MoveDirective(const std::wstring& args) {
  ads_point p = {0, 0, 0};
  if (!zhost::ParsePoint(args, p)) {
    zhost::PrintLine(L"%move expects a point x,y or x,y,z, not \"" + args + L"\".");
    return;
  }
  // The cursor moves whether or not something follows it (a pop-up menu opens where it is).
  zhost::PlaceCursorAt(zhost::UcsToWorld(AcGePoint3d(p[0], p[1], p[2])));
  // dragging() is set only inside drag(), so a move outside a drag only places the cursor.
  AcEdJig* jig = AcEdJig::dragging();
  if (!jig) {
    zhost::PrintLine(L"%move: nothing is being dragged; only the cursor moved.");
    return;
  }
  // The UCS point is passed; moveCursor converts it to world itself.
  jig->moveCursor(AcGePoint3d(p[0], p[1], p[2]));
}

// Registers the directive during static initialization; the comma expression yields true so the
// registration has a variable to initialize.
[[maybe_unused]] const bool registered =
    (zhost::CommandProcessor::instance().addDirective(L"move", MoveDirective), true);

}  // namespace
