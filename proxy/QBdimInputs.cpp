// Measured points given twice: counting them, and removing the extensions that repeat a point or
// make a segment without length when an input ends.
#include <cmath>

#include "host/ge/AcGeContext.h"
#include "proxy/QBdim.h"

int QBdim::CountInputPoints(const AcGePoint3d& p, int slot) const {
  if (slot < 0 || slot > 3) return 0;
  const int n = GetExtensions();
  int count = 0;
  for (int i = 0; i < n; ++i)
    if (arrayPoints[4 * i + slot].isEqualTo(p, AcGeContext::gTol)) ++count;
  return count;
}

int QBdim::RemoveDuplicateInputs() {
  int removed = 0;
  int n = GetExtensions();
  if (n < 2) return 0;
  for (int k = 1; k < n;) {
    const bool shared = CountInputPoints(GetPointInput(k), 0) >= 2;
    const bool empty = std::fabs(GetDistance(k)) <= AcGeContext::gTol.equalPoint();
    if (!shared && !empty) {
      ++k;
      continue;
    }
    if (!RemoveDimExt(k)) break;
    ++removed;
    n = GetExtensions();
  }
  return removed;
}
