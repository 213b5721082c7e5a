// zhost::DxfExportContext: handles above the seed and the blocks the export makes.
#include "host/db/DxfExportContext.h"

#include "host/db/AcDbDatabase.h"

namespace zhost {

// The database's handle seed is the first handle not yet in use, so handles given out from it
// upward cannot collide with the host's own handles.
DxfExportContext::DxfExportContext(AcDbDatabase* db) : db_(db), next_(db->handseed()) {
  // A null seed is replaced by handle 1, so newHandle never returns a null handle, not even the
  // first time.
  if (next_.isNull()) next_ = AcDbHandle(Adesk::UInt64(1));
}

AcDbHandle DxfExportContext::newHandle() {
  AcDbHandle h = next_;
  next_.increment();
  return h;
}

size_t DxfExportContext::newDimensionBlock() {
  std::wstring name;
  do {
    // The counter is pre-incremented, so names start at *D1. Any number whose name is already in
    // blockNames is skipped. DxfNameLess compares case-insensitively, so a database block named
    // *d3 also blocks *D3.
    name = L"*D" + std::to_wstring(++dimBlockCounter_);
  } while (blockNames.count(name) != 0);
  return namedBlock(name);
}

size_t DxfExportContext::namedBlock(const std::wstring& name) {
  DxfNameLess less;
  for (size_t i = 0; i < madeBlocks.size(); ++i)
    if (!less(madeBlocks[i].name, name) && !less(name, madeBlocks[i].name)) return i;
  // Adding the name to blockNames keeps a later newDimensionBlock from producing the same name.
  blockNames.insert(name);
  MadeBlock block;
  block.name = name;
  block.record = newHandle();
  block.begin = newHandle();
  block.end = newHandle();
  madeBlocks.push_back(std::move(block));
  return madeBlocks.size() - 1;
}

}  // namespace zhost
