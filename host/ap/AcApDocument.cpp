// Documents.
#include "host/ap/AcApDocument.h"

#include <algorithm>
#include <iterator>

#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbDatabase.h"
#include "host/ed/CommandProcessor.h"
#include "host/rx/AcRxClass.h"

ZHOST_RX_HOST_MEMBERS(AcApDocument, AcRxObject, nullptr)

AcApDocument::AcApDocument(const std::wstring& title, const std::wstring& fileName, bool fromFile,
                           AcDbDatabase* database)
    : title_(title), fileName_(fileName), fromFile_(fromFile),
      database_(database ? database : new AcDbDatabase(true, false)) {
  // The LISP environment is named after the title given here; setSavedFileName later changes the
  // title but leaves this name as it is.
  lisp_.name = title;
}

AcApDocument::~AcApDocument() = default;

void AcApDocument::setSavedFileName(const std::wstring& path) {
  fileName_ = path;
  // The title is whatever follows the last slash or backslash, so "C:\work\plan.dwg" gives
  // "plan.dwg", and a path with no separator is its own title.
  size_t cut = path.find_last_of(L"/\\");
  title_ = cut == std::wstring::npos ? path : path.substr(cut + 1);
  fromFile_ = true;
}

// The argument is ignored: the answer is the last pushed lock, whichever context pushed it.
AcAp::DocLockMode AcApDocument::lockMode(bool) const { return locks_.empty() ? AcAp::kNotLocked : locks_.back().mode; }

AcAp::DocLockMode AcApDocument::myLockMode() const {
  const bool application = acDocManagerPtr()->isApplicationContext();
  // Searching from the innermost lock outward, the first lock of the asking context wins; with
  // locks [kWrite by document, kRead by application], the document context gets kWrite.
  for (auto it = locks_.rbegin(); it != locks_.rend(); ++it)
    if (it->application == application) return it->mode;
  return AcAp::kNotLocked;
}

bool AcApDocument::writeLockedBy(bool application) const {
  return std::any_of(locks_.begin(), locks_.end(), [application](const Lock& lock) {
    return lock.application == application &&
           (lock.mode == AcAp::kWrite || lock.mode == AcAp::kAutoWrite || lock.mode == AcAp::kProtectedAutoWrite ||
            lock.mode == AcAp::kXWrite);
  });
}

// The answer comes from the command processor alone, so it is the same for every document.
bool AcApDocument::isQuiescent() const { return zhost::CommandProcessor::instance().idle(); }

bool AcApDocument::popLock(bool application) {
  for (auto it = locks_.rbegin(); it != locks_.rend(); ++it) {
    if (it->application != application) continue;
    // std::next(it).base() is the forward iterator to the same element, so only that one lock is
    // erased and locks of the other context stay in place.
    locks_.erase(std::next(it).base());
    return true;
  }
  return false;
}
