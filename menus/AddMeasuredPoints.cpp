// "Maßpunkt(e) hinzufügen" of the chain menus: every point the user gives becomes a measured point
// of the chain at once, so the drawing shows the growing chain while the user picks.
#include "menus/AddMeasuredPoints.h"

#include <cwctype>

#include "acadobjects/UcsPoints.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/ed/CommandLine.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#include "host/ge/AcGeContext.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"

namespace {

const UINT IDS_REMOVE_KEYWORDS = 7098;
const UINT IDS_POINT_OR_REMOVE = 32806;
// RSG_NONEG | RSG_2D | RSG_OTHER: other texts come back as keywords.
const int kPointInputFlags = 196;
const int kKeywordBufferSize = 256;

enum class PointAnswer { kPoint, kAskAgain, kCancelled, kFinish, kSwitchToRemoving };

// A cancelled prompt is asked again: hiding the palette may have posted two escapes that must
// not end the input. The user's own ESC ends it at once (the points added so far stay, each was
// a finished change); so does an input that keeps cancelling.
const int kCancelsThatAskAgain = 2;

// What a keyword answer means: an empty one finishes, one starting with E or R switches to
// removing, anything else (or an input that cannot be read) asks again.
PointAnswer KeywordAnswer() {
  wchar_t input[kKeywordBufferSize] = {0};
  if (acedGetInput(input, kKeywordBufferSize) != RTNORM) return PointAnswer::kAskAgain;
  if (input[0] == 0) return PointAnswer::kFinish;
  const wchar_t first = static_cast<wchar_t>(std::towupper(input[0]));
  if (first == L'E' || first == L'R') return PointAnswer::kSwitchToRemoving;
  return PointAnswer::kAskAgain;
}

PointAnswer AskPoint(AcGePoint3d& point) {
  const CString keywords = GetResString(IDS_REMOVE_KEYWORDS);
  const CString prompt = GetResString(IDS_POINT_OR_REMOVE);
  acedInitGet(kPointInputFlags, keywords.GetString());
  ads_point picked = {0, 0, 0};
  const int rc = acedGetPoint(nullptr, prompt.GetString(), picked);
  if (rc == RTNORM) {
    point = UcsToWcs(picked);
    return PointAnswer::kPoint;
  }
  if (rc == RTKWORD) return KeywordAnswer();
  if (rc == RTCAN) return PointAnswer::kCancelled;
  return PointAnswer::kFinish;
}

// The chain open for write for one change, back to read afterwards.
bool AddOnePoint(QBdim* chain, const AcGePoint3d& point) {
  if (chain->upgradeOpen() != Acad::eOk) return false;
  // The state before the change goes to the undo group now: AddPointInput changes the arrays
  // without asking for it.
  chain->assertWriteEnabled();
  chain->AddPointInput(point, 0);
  chain->recordGraphicsModified();
  chain->downgradeOpen();
  return true;
}

// Extensions (of an arc chain) whose measured point equals that of extension k.
int CountInputPoints(QBdim* chain, int k) {
  const AcGePoint3d p = chain->GetPointInput(k);
  int count = 0;
  for (int i = 0; i < chain->GetExtensions(); ++i)
    if (chain->GetPointInput(i).isEqualTo(p, AcGeContext::gTol)) ++count;
  return count;
}

// An arc chain keeps its points where they were given, so repeated points and zero-length
// segments are only cleared when the input ends.
void RemoveRepeatedArcPoints(QBdim* chain) {
  for (int k = 1; k < chain->GetExtensions();) {
    if (CountInputPoints(chain, k) < 2 && chain->GetDistance(k) != 0.0) {
      ++k;
      continue;
    }
    if (!chain->RemoveDimExt(k)) break;
  }
}

void FinishInput(QBdim* chain, int added) {
  if (added == 0 && chain->IsDimArc()) return;
  if (chain->upgradeOpen() != Acad::eOk) return;
  chain->assertWriteEnabled();
  chain->recordGraphicsModified();
  if (chain->IsDimArc()) {
    RemoveRepeatedArcPoints(chain);
    if (qbgeom::ChainInt(*chain, IND_I_ArcDimInputArcIsCircle) == 0)
      chain->ChangePointMainDim(chain->GetPointDim(0), 1);
  } else {
    chain->AdjustTexts('G');
  }
  chain->downgradeOpen();
}

// Shows the palette again however the operation ends.
class PaletteHiddenForPicking {
 public:
  PaletteHiddenForPicking() { HideDlgMain(); }
  ~PaletteHiddenForPicking() { ShowDlgMain(); }
  PaletteHiddenForPicking(const PaletteHiddenForPicking&) = delete;
  PaletteHiddenForPicking& operator=(const PaletteHiddenForPicking&) = delete;
};

}  // namespace

bool AddMeasuredPoints(QBdim* chain) {
  if (!chain) return false;
  PaletteHiddenForPicking palette;
  int added = 0;
  int cancelsInARow = 0;
  PointAnswer answer = PointAnswer::kAskAgain;
  for (;;) {
    AcGePoint3d point;
    answer = AskPoint(point);
    cancelsInARow = answer == PointAnswer::kCancelled ? cancelsInARow + 1 : 0;
    if (answer == PointAnswer::kPoint && AddOnePoint(chain, point)) ++added;
    if (answer == PointAnswer::kPoint || answer == PointAnswer::kAskAgain) continue;
    if (answer == PointAnswer::kCancelled && !acedUsrBrk() && cancelsInARow <= kCancelsThatAskAgain) continue;
    break;
  }
  FinishInput(chain, added);
  return answer == PointAnswer::kSwitchToRemoving;
}
