// acedEntSel and acedNEntSelP.
#include "host/ed/EntitySelect.h"

#include <string>
#include <vector>

#include "host/db/AcDbCurve.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbObjectId.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/ClickFeed.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/HitTest.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/SysVars.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#if __has_include("host/db/AcDbBlockReference.h")
#include "host/db/AcDbBlockReference.h"
// Defined only when the block reference header exists; without it Descend does nothing and a
// nested pick gives the top-level entity with its transform left as constructed.
#define ZHOST_NESTED_PICKS 1
#endif

namespace zhost {

namespace {

// Values written to ERRNO: the first when a pick finds no object, the second when Enter is given
// and null input is allowed.
const int kErrPickedNothing = 7;
const int kErrNullInput = 52;

void SetErrno(int value) { SysVars::instance().setInternal(L"ERRNO", SysVarValue::Int(value)); }

// Strips leading and trailing spaces, tabs and line breaks; an answer of only whitespace becomes
// empty, which AskForPick treats as Enter.
std::wstring Trim(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return L"";
  size_t e = s.find_last_not_of(L" \t\r\n");
  return s.substr(b, e - b + 1);
}

// A null id when there is no working database.
AcDbObjectId CurrentSpace() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return db ? db->currentSpaceId() : AcDbObjectId();
}

// A point on an entity picked by handle: the nearest point of a curve to its box centre, else
// the box centre.
AcGePoint3d PointOn(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  AcGePoint3d result;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return result;
  AcDbExtents box;
  // The box centre, for example extents (0,0,0) to (4,2,0) give (2,1,0); a curve then moves it to
  // its own closest point, and an entity that cannot be opened gives a default-constructed point.
  if (ent->getGeomExtents(box) == Acad::eOk && box.isValid())
    result = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
  AcGePoint3d onCurve;
  if (AcDbCurve* curve = AcDbCurve::cast(ent))
    if (curve->getClosestPointTo(result, onCurve) == Acad::eOk) result = onCurve;
  ent->close();
  return result;
}

struct Pick {
  AcDbObjectId entity;
  AcGePoint3d point;                  // world
  AcGePoint3d ucsPoint;               // the same in the UCS, as the user gives and gets it
  AcGeMatrix3d xform;                 // block to world
  std::vector<AcDbObjectId> chain;    // references, innermost first
};

// Follows block references down from a top-level hit.
void Descend(Pick& pick, double aperture) {
#ifdef ZHOST_NESTED_PICKS
  // At most 64 levels are followed. Each level composes the outer transform with this reference's
  // block transform, maps the world point into block coordinates and divides the aperture by the
  // transform's scale: a world aperture of 0.5 through a reference scaled by 2 becomes 0.25 block
  // units. The loop stops when the current entity is not a block reference or nothing in its block
  // is hit there.
  for (int depth = 0; depth < 64; ++depth) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, pick.entity, AcDb::kForRead) != Acad::eOk) return;
    AcGeMatrix3d xform = pick.xform * ref->blockTransform();
    AcDbObjectId block = ref->blockTableRecord();
    ref->close();
    AcGePoint3d local = pick.point;
    local.transformBy(xform.inverse());
    double scale = xform.scale();
    std::vector<AcDbObjectId> hits = HitEntities(block, local, scale > 0 ? aperture / scale : aperture);
    if (hits.empty()) return;
    // The reference just entered goes to the front, so chain runs from the innermost reference to
    // the outermost.
    pick.chain.insert(pick.chain.begin(), pick.entity);
    pick.entity = hits.front();
    pick.xform = xform;
  }
#else
  (void)pick;
  (void)aperture;
#endif
}

// RTNORM with the pick, RTKWORD, RTERROR (Enter) or RTCAN.
int AskForPick(const ACHAR* prompt, bool nested, bool usePoint, const ads_point given, Pick& pick) {
  int bits = 0;
  KeywordList keywords;
  // Flags and keywords of the preceding acedInitGet are read once, before the first prompt, and
  // hold for every retry in the loop.
  TakeInitGet(bits, keywords);
  std::wstring text = prompt ? prompt : L"Select object: ";
  for (;;) {
    std::wstring answer;
    if (usePoint) {
      // A given point is turned into text so that it passes through the same keyword and point
      // steps as a typed answer.
      answer = std::to_wstring(given[0]) + L"," + std::to_wstring(given[1]) + L"," + std::to_wstring(given[2]);
    } else {
      std::wstring line;
      if (CommandProcessor::instance().getInput(text, line) != RTNORM) return RTCAN;
      answer = Trim(line);
    }
    if (answer.empty()) {
      // Enter is asked again under RSG_NONULL; otherwise ERRNO records the null input and RTERROR
      // is returned.
      if (bits & RSG_NONULL) continue;
      SetErrno(kErrNullInput);
      return RTERROR;
    }
    std::wstring keyword = keywords.match(answer);
    if (!keyword.empty()) {
      SetLastKeyword(keyword);
      return RTKWORD;
    }
    // A '#' answer selects the entity with that handle directly, with a point on it from PointOn;
    // an unknown handle falls through to the nothing-found message.
    if (answer[0] == L'#') {
      pick.entity = EntityByHandleText(answer);
      if (!pick.entity.isNull()) {
        pick.point = PointOn(pick.entity);
        pick.ucsPoint = WorldToUcs(pick.point);
        return RTNORM;
      }
    } else {
      ads_point p = {0, 0, 0};
      if (usePoint) {
        for (int i = 0; i < 3; ++i) p[i] = given[i];
      } else if (bool outOfRange = false; !ParsePoint(answer, p, &outOfRange)) {
        if (outOfRange) {
          PrintLine(kPointOutOfRange);
          continue;
        }
        // With RSG_OTHER, text that is neither a keyword nor a point comes back as a keyword.
        if (bits & RSG_OTHER) {
          SetLastKeyword(answer);
          return RTKWORD;
        }
        PrintLine(L"*Invalid selection*");
        PrintLine(L"Expects a point or #handle");
        continue;
      }
      // Only a typed point becomes the last point; a point handed in by the caller does not.
      if (!usePoint) SetLastPoint(p);
      pick.ucsPoint.set(p[0], p[1], p[2]);
      pick.point = UcsToWorld(pick.ucsPoint);
      // A click that a message filter takes leaves the prompt waiting.
      if (!usePoint && FeedLeftClick(pick.point)) continue;
      double aperture = PickAperture();
      std::vector<AcDbObjectId> hits = HitEntities(CurrentSpace(), pick.point, aperture);
      if (!hits.empty()) {
        pick.entity = hits.front();
        if (nested) Descend(pick, aperture);
        return RTNORM;
      }
    }
    // A typed answer that hits nothing loops back to the prompt after this message.
    SetErrno(kErrPickedNothing);
    PrintLine(L"Nothing found there: *Invalid selection*");
    // A given point cannot change: the caller decides what to do.
    if (usePoint) return RTERROR;
  }
}

void CopyPoint(ads_point to, const AcGePoint3d& from) {
  to[0] = from.x;
  to[1] = from.y;
  to[2] = from.z;
}

}  // namespace

}  // namespace zhost

int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres) {
  using namespace zhost;
  // Only the top-level entity is picked here: the first hit in the current space, with the pick
  // point given back in the UCS when ptres is not null.
  if (!entres) return RTERROR;
  Pick pick;
  int status = AskForPick(str, false, false, nullptr, pick);
  if (status != RTNORM) return status;
  if (zhost::AdsNameOf(pick.entity, entres) != Acad::eOk) return RTERROR;
  if (ptres) CopyPoint(ptres, pick.ucsPoint);
  return RTNORM;
}

int acedNEntSelP(const ACHAR* str, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres) {
  using namespace zhost;
  if (refstkres) *refstkres = nullptr;
  // A nonzero pickflag means ptres is the pick point and no prompt is shown, so ptres must then be
  // given.
  if (!entres || (pickflag && !ptres)) return RTERROR;
  Pick pick;
  int status = AskForPick(str, true, pickflag != 0, ptres, pick);
  if (status != RTNORM) return status;
  if (zhost::AdsNameOf(pick.entity, entres) != Acad::eOk) return RTERROR;
  if (ptres) CopyPoint(ptres, pick.ucsPoint);
  if (xformres)
    for (unsigned i = 0; i < 4; ++i)
      for (unsigned j = 0; j < 4; ++j) xformres[i][j] = pick.xform(i, j);
  // The references are given back as a list of RTENAME resbufs linked through a tail pointer,
  // innermost first; a pick with no references gives a null list.
  if (refstkres) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (AcDbObjectId ref : pick.chain) {
      resbuf* rb = acutNewRb(RTENAME);
      zhost::AdsNameOf(ref, rb->resval.rlname);
      *tail = rb;
      tail = &rb->rbnext;
    }
    *refstkres = head;
  }
  return RTNORM;
}
