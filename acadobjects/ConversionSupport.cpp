// The switches, text forms and block contents the two dimension conversions share.
#include "acadobjects/ConversionSupport.h"

#include "acadobjects/DocumentServices.h"
#include "acadobjects/Messages.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/rx/AcRxClass.h"
#include "settings/IniFiles.h"

namespace {

// Resource id of the question that WholeDrawingWanted puts to the user.
const UINT IDS_WHOLE_DRAWING = 32902;
// These three pieces must match the format string in StackedDimensionText exactly, or
// UserTextOfDimensionText will no longer find them and will return stacked texts unchanged.
const wchar_t kStackStart[] = L"\\A1;";
const wchar_t kStackMiddle[] = L"{\\H0.7x;\\S";
const wchar_t kStackEnd[] = L"^;}";

// Any nonzero value in section "Convert" turns the switch on.
bool Switch(const wchar_t* key) { return ReadIniInt(L"Convert", key) != 0; }

}  // namespace

// Nothing is cached, so every call reads the option file again and edits apply at the next run.
CConvertSwitches CConvertSwitches::Read() {
  CConvertSwitches s;
  s.bReadBlocks = Switch(L"ReadBlocks");
  s.bAllDwg = Switch(L"AllDwg");
  s.bKeepPos = Switch(L"AcadKeepPos");
  s.bKeepText = Switch(L"AcadKeepText");
  s.bExplodeDim = Switch(L"ExplodeDim");
  s.bExplodeHDim = Switch(L"ExplodeHDim");
  return s;
}

CString StackedDimensionText(const CString& userText) {
  // The search starts at index 1, so a leading "^" never splits the text, and texts shorter than
  // two characters stay as they are. For example, "12^5" gives caret 2 and becomes
  // "\A1;12{\H0.7x;\S5^;}".
  const int caret = userText.GetLength() > 1 ? userText.Find(L'^', 1) : -1;
  if (caret < 1) return userText;
  CString text;
  text.Format(L"\\A1;%s{\\H0.7x;\\S%s^;}", static_cast<const wchar_t*>(userText.Left(caret)),
              static_cast<const wchar_t*>(userText.Mid(caret + 1)));
  return text;
}

CString UserTextOfDimensionText(const CString& dimensionText) {
  // Each marker is searched only after the one before it, and if any marker is missing the text is
  // returned unchanged. For example, "\A1;12{\H0.7x;\S5^;}" gives a=4, middle=6, b=16 and end=17,
  // so it becomes "12^5". Anything before the first marker or after the last one is dropped.
  const int start = dimensionText.Find(kStackStart);
  if (start < 0) return dimensionText;
  const int a = start + static_cast<int>(wcslen(kStackStart));
  const int middle = dimensionText.Find(kStackMiddle, a);
  if (middle < 0) return dimensionText;
  const int b = middle + static_cast<int>(wcslen(kStackMiddle));
  const int end = dimensionText.Find(kStackEnd, b);
  if (end < 0) return dimensionText;
  CString text;
  text.Format(L"%s^%s", static_cast<const wchar_t*>(dimensionText.Mid(a, middle - a)),
              static_cast<const wchar_t*>(dimensionText.Mid(b, end - b)));
  return text;
}

// The block is closed whether or not the append succeeds. The result is the open error or the
// append status, and the new entity's id is not kept.
Acad::ErrorStatus AppendTo(AcDbObjectId blockId, AcDbEntity* entity) {
  AcDbBlockTableRecord* block = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbObjectId id;
  es = block->appendAcDbEntity(id, entity);
  block->close();
  return es;
}

// The reference is closed before its definition is opened. `blockId` is set even when the call
// later returns false. Ids are added to `entities` without clearing it first.
bool BlockContents(AcDbObjectId referenceId, AcDbObjectId& blockId, AcDbObjectIdArray& entities) {
  AcDbBlockReference* reference = nullptr;
  if (acdbOpenObject(reference, referenceId, AcDb::kForRead) != Acad::eOk) return false;
  blockId = reference->blockTableRecord();
  reference->close();
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return false;
  if (block->isFromExternalReference() || block->isFromOverlayReference()) {
    block->close();
    return false;
  }
  AcDbBlockTableRecordIterator* it = nullptr;
  block->newIterator(it);
  block->close();
  for (; it && !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) == Acad::eOk) entities.append(id);
  }
  delete it;
  return true;
}

// Entities are filtered by the class of their id, so no entity is opened. Ids are added without
// clearing `ids`. Nothing is added when there is no current drawing or `cls` is null.
void ModelSpaceEntitiesOf(AcRxClass* cls, AcDbObjectIdArray& ids) {
  AcDbDatabase* db = CurDwg();
  AcDbBlockTableRecord* space = nullptr;
  if (!db || !cls || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  space->close();
  for (; it && !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    AcRxClass* own = id.objectClass();
    if (own && own->isDerivedFrom(cls)) ids.append(id);
  }
  delete it;
}

bool WholeDrawingWanted(bool ask) { return !ask || AskYesNo(GetResString(IDS_WHOLE_DRAWING)); }
