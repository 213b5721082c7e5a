// Extended data of objects: reading a copy, replacing an application's data, the size limit.
#include <string>
#include <vector>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbObject.h"
#include "host/db/SymbolLookup.h"
#include "host/win/TextCase.h"

namespace {

// The group codes extended data may carry.
bool IsXDataCode(int code) {
  return (code >= 1000 && code <= 1005) || (code >= 1010 && code <= 1013) || (code >= 1040 && code <= 1042) ||
         code == 1070 || code == 1071;
}

bool IsStringCode(int code) { return code == 1000 || code == 1001 || code == 1002 || code == 1003 || code == 1005; }

// Each group counts 2 bytes for its code plus the size of its value: a string adds 2 plus its
// character count, so "ABC" under 1000 counts 2+2+3 = 7; a binary chunk adds 1 plus its length; a
// point 24; a real 8; 1070 adds 2; anything else (1071) adds 4.
int GroupSize(const resbuf* rb) {
  int code = rb->restype;
  if (IsStringCode(code)) return 2 + 2 + (rb->resval.rstring ? static_cast<int>(std::wcslen(rb->resval.rstring)) : 0);
  if (code == 1004) return 2 + 1 + (rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0);
  if (code >= 1010 && code <= 1013) return 2 + 24;
  if (code >= 1040 && code <= 1042) return 2 + 8;
  if (code == 1070) return 2 + 2;
  return 2 + 4;
}

// One application's part: its 1001 group and the groups up to the next 1001.
struct Block {
  const resbuf* name = nullptr;
  std::vector<const resbuf*> items;
};

// Groups before the first 1001 belong to no block and are dropped. Every 1001 starts a new block,
// even when its name appeared earlier, so one application can yield several blocks.
std::vector<Block> Split(const resbuf* rb) {
  std::vector<Block> blocks;
  for (; rb; rb = rb->rbnext) {
    if (rb->restype == 1001) {
      blocks.push_back(Block{rb, {}});
      continue;
    }
    if (!blocks.empty()) blocks.back().items.push_back(rb);
  }
  return blocks;
}

std::wstring AppName(const Block& b) { return b.name->resval.rstring ? b.name->resval.rstring : L""; }

// Copies one group alone. rbnext is cleared on a local copy so that acutCopyRb does not copy the
// rest of the list.
resbuf* CopyOne(const resbuf* rb) {
  resbuf one = *rb;
  one.rbnext = nullptr;
  return acutCopyRb(&one);
}

// Checks the list before anything changes. It must start with a 1001 group, and names must be
// non-empty. 1002 groups must be "{" or "}" and balanced, and a new 1001 may not appear inside an
// open brace. For example "{", "}", "}" fails on the second "}", because the depth is already 0.
Acad::ErrorStatus Validate(const resbuf* list) {
  if (list->restype != 1001) return Acad::eInvalidInput;
  int depth = 0;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    int code = rb->restype;
    if (code == 1001) {
      if (depth != 0) return Acad::eInvalidInput;
      if (!rb->resval.rstring || !*rb->resval.rstring) return Acad::eInvalidInput;
      continue;
    }
    if (!IsXDataCode(code)) return Acad::eInvalidInput;
    if (IsStringCode(code) && !rb->resval.rstring) return Acad::eInvalidInput;
    if (code == 1004 && (rb->resval.rbinary.clen < 0 || (rb->resval.rbinary.clen > 0 && !rb->resval.rbinary.buf)))
      return Acad::eInvalidInput;
    if (code == 1002) {
      std::wstring brace = rb->resval.rstring;
      if (brace == L"{")
        ++depth;
      else if (brace == L"}" && depth > 0)
        --depth;
      else
        return Acad::eInvalidInput;
    }
  }
  return depth == 0 ? Acad::eOk : Acad::eInvalidInput;
}

}  // namespace

// Builds the copy through a tail pointer, keeping the stored block order. Names are compared
// case-insensitively, and the result is null when no block matches.
resbuf* AcDbObject::xData(const ACHAR* regappName) const {
  assertReadEnabled();
  bool all = !regappName || !*regappName;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const Block& b : Split(xdataHead())) {
    if (!all && !zhost::EqualsNoCase(AppName(b), regappName)) continue;
    *tail = CopyOne(b.name);
    tail = &(*tail)->rbnext;
    for (const resbuf* item : b.items) {
      *tail = CopyOne(item);
      tail = &(*tail)->rbnext;
    }
  }
  return head;
}

// Sums over the stored list, counting the 1001 name groups too, the same way setXData counts the
// merged result.
int AcDbObject::xDataSize() const {
  int size = 0;
  for (const resbuf* rb = xdataHead(); rb; rb = rb->rbnext) size += GroupSize(rb);
  return size;
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  if (!isWriteEnabled()) assertWriteEnabled();
  while (xdata && xdata->restype == -3) xdata = xdata->rbnext;
  // A null list, or one that held only -3 groups, changes nothing and does not mark the object
  // modified.
  if (!xdata) return Acad::eOk;
  Acad::ErrorStatus es = Validate(xdata);
  if (es != Acad::eOk) return es;
  std::vector<Block> given = Split(xdata);

  // Names are checked against the intended database, or the working database when there is none.
  // With neither database, no check is made.
  AcDbDatabase* db = intendedDatabase();
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  if (db) {
    for (const Block& b : given)
      if (zhost::FindRecord(db->regAppTableId(), AppName(b)).isNull()) return Acad::eRegappIdNotFound;
  }

  // The new xdata: the current blocks with given applications replaced in place (or dropped
  // when given by name alone), then the applications that had none.
  std::vector<Block> current = Split(xdataHead());
  std::vector<Block> merged;
  std::vector<bool> used(given.size(), false);
  // A current application missing from the given list is kept as it stands. Otherwise its place in
  // the list takes the given data.
  for (const Block& c : current) {
    size_t k = 0;
    while (k < given.size() && !zhost::EqualsNoCase(AppName(given[k]), AppName(c))) ++k;
    if (k == given.size()) {
      merged.push_back(c);
      continue;
    }
    // The last block of an application given twice wins.
    size_t last = k;
    // Every given block with this name is marked used, so the second loop does not append it
    // again.
    for (size_t m = k; m < given.size(); ++m)
      if (zhost::EqualsNoCase(AppName(given[m]), AppName(c))) {
        used[m] = true;
        last = m;
      }
    // A name given with no groups removes the application's data.
    if (!given[last].items.empty()) merged.push_back(given[last]);
  }
  // Applications the object did not have are appended in the order they first appear in the given
  // list.
  for (size_t k = 0; k < given.size(); ++k) {
    if (used[k] || given[k].items.empty()) continue;
    size_t last = k;
    for (size_t m = k; m < given.size(); ++m)
      if (zhost::EqualsNoCase(AppName(given[m]), AppName(given[k]))) {
        used[m] = true;
        last = m;
      }
    merged.push_back(given[last]);
  }

  // The size is measured before any copy is built, so an oversized request leaves the object
  // untouched.
  int size = 0;
  for (const Block& b : merged) {
    size += GroupSize(b.name);
    for (const resbuf* item : b.items) size += GroupSize(item);
  }
  if (size > kMaxXDataSize) return Acad::eXdataSizeExceeded;

  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const Block& b : merged) {
    *tail = CopyOne(b.name);
    tail = &(*tail)->rbnext;
    for (const resbuf* item : b.items) {
      *tail = CopyOne(item);
      tail = &(*tail)->rbnext;
    }
  }
  // Called only once everything has passed. The state kept for undo and the modified mark
  // therefore come only with a real change.
  assertWriteEnabled();
  // The object takes the new list, and the old one is freed.
  setXDataHead(head);
  modifiedXData_ = true;
  return Acad::eOk;
}
