// The chain menu's operations on picked parts: each picks its parts with GetDimSegments, may ask
// for texts in a dialog, and then changes every picked part of every chain in one pass.
#include "menus/ChainPartOperations.h"

#include "acadobjects/AcadVars.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbOpenObject.h"
#include "menus/DimSegments.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "ui/DlgAppendText.h"
#include "ui/DlgInput.h"
#include "ui/DlgMain.h"

namespace {

// String resource ids for the dialogs below; IDS_VALUES_COUNT is formatted with the number of
// picked parts as an int.
const UINT IDS_PREFIX_SUFFIX = 7060;
const UINT IDS_PREFIX = 7061;
const UINT IDS_SUFFIX = 7062;
const UINT IDS_CHANGE_VALUE = 32800;
const UINT IDS_VALUE_IS = 32801;
const UINT IDS_VALUES_COUNT = 32906;

// The list of one operation: emptied (every mark erased) however the operation ends.
class PickedList {
 public:
  PickedList() = default;
  ~PickedList() { EmptyObjectDims(&list_); }
  PickedList(const PickedList&) = delete;
  PickedList& operator=(const PickedList&) = delete;
  dimObList* get() { return &list_; }
  // Keep 1 makes GetDimSegments add each pick to the list instead of replacing it, with no known
  // chain. The result is the list's size, and a user's ESC empties the list first, so callers
  // treat a result of zero or less as nothing to do.
  int pick(int mode) { return GetDimSegments(&list_, nullptr, 1, mode); }

 private:
  dimObList list_;
};

// Each list entry is a DimTextObject that holds the chain's id and the index of the picked part.
const DimTextObject* RecordAt(dimObList* list, INT_PTR i) { return static_cast<const DimTextObject*>(list->GetAt(i)); }

// Calls `read` with each picked part's chain open for read.
template <class Read>
void ReadEachPart(dimObList* list, Read read) {
  // A chain that cannot be opened is skipped, but r still counts it. The third argument is
  // therefore the position in the list, not the number of chains read.
  for (INT_PTR r = 0; r < list->GetSize(); ++r) {
    QBdim* chain = nullptr;
    if (acdbOpenObject(chain, RecordAt(list, r)->m_idObject, AcDb::kForRead) != Acad::eOk) continue;
    read(*chain, RecordAt(list, r)->m_iPart, static_cast<int>(r));
    chain->close();
  }
}

// The measurement texts of the picked parts, "a; b; c".
CString PickedTexts(dimObList* list) {
  CString info;
  ReadEachPart(list, [&](QBdim& chain, int part, int) { info += chain.GetDimText(part) + L"; "; });
  // Two passes strip the separator: "a; b; " loses its trailing space and then its semicolon,
  // giving "a; b".
  info.TrimRight();
  info.TrimRight(L";");
  return info;
}

// The four items that change leaders or prefix and suffix pick measurement texts. All other items
// pick extension lines.
int ExtItemMode(int item) {
  return item == 32854 || item == 32855 || item == 32882 || item == 32884 ? DIMSEG_TEXTS : DIMSEG_EXTLINES;
}

// The symbol type does not follow the order of the item ids: 32856 gives 2 and 32857 gives 1. An
// item not listed leaves the part unchanged.
void ApplyExtItem(QBdim& chain, int part, int item, const CString& prefix, const CString& suffix) {
  switch (item) {
    case 32852: chain.SetExtLineVisible(part, 1); break;
    case 32853: chain.SetExtLineVisible(part, 0); break;
    case 32854: chain.SetLeader(part, 1); break;
    case 32855: chain.SetLeader(part, 0); break;
    case 32857: chain.SetSymbolType(part, 1); break;
    case 32856: chain.SetSymbolType(part, 2); break;
    case 32858: chain.SetSymbolType(part, 3); break;
    case 32859: chain.SetSymbolType(part, 4); break;
    case 32860: chain.SetSymbolType(part, 5); break;
    case 32861: chain.SetSymbolType(part, 0); break;
    // Item 32884 gets no dialog in SetDimExtOptions, so both strings arrive empty and both texts
    // are set to empty.
    case 32882:
    case 32884:
      chain.SetPrefixText(part, prefix);
      chain.SetSuffixText(part, suffix);
      break;
    default: break;
  }
}

// Leaders are drawn only while the general switch is on: drawing one turns it on.
void MakeLeadersShown() {
  // If the switch is already on, nothing changes; otherwise the palette's options are shown again
  // after it is turned on.
  if (qbgeom::GlobalOptInt(IND_OPT_B_LeadersShow) != 0) return;
  qbgeom::SetGlobalOptInt(IND_OPT_B_LeadersShow, 1);
  if (dlgMyApp) dlgMyApp->ShowOptions();
}

}  // namespace

void SetDimExtOptions(int item) {
  PickedList picked;
  const int mode = ExtItemMode(item);
  // Text picks drop the implied selection inside GetDimSegments; extension-line picks drop it
  // here.
  if (mode == DIMSEG_EXTLINES) DropImpliedSelection();
  // If nothing was picked, the function returns with no change, and the PickedList destructor
  // clears the marks.
  if (picked.pick(mode) <= 0) return;
  CString prefix, suffix;
  if (item == 32882) {
    // The dialog's defaults come from list entry 0 only. If that chain cannot be opened, both
    // defaults stay empty.
    ReadEachPart(picked.get(), [&](QBdim& chain, int part, int r) {
      if (r != 0) return;
      prefix = chain.GetPrefixText(part);
      suffix = chain.GetSuffixText(part);
    });
    CDlgTwoTexts dialog(GetResString(IDS_PREFIX_SUFFIX), GetResString(IDS_PREFIX), prefix, GetResString(IDS_SUFFIX),
                        suffix);
    dialog.m_strInfo = PickedTexts(picked.get());
    // Cancelling the dialog leaves every picked part as it was.
    if (!RunTwoTextsDialog(dialog)) return;
    prefix = dialog.m_strValue1;
    suffix = dialog.m_strValue2;
  }
  // Only turning leaders on needs the general switch.
  if (item == 32854) MakeLeadersShown();
  CDocLockScope lock(CurDwg(), L"SetDimExtOptions");
  ForEachPickedPart(picked.get(), [&](QBdim& chain, int part) { ApplyExtItem(chain, part, item, prefix, suffix); });
  // The list is emptied before the refresh, so the redraw shows no marks.
  EmptyObjectDims(picked.get());
  DwgRefresh();
}

void AppendingTextSet() {
  PickedList picked;
  if (picked.pick(DIMSEG_TEXTS) <= 0) return;
  CDocLockScope lock(CurDwg(), L"AppendingTextSet");
  AppendingText record;
  bool filled = false;
  // The dialog starts from a copy of the first picked part that already has an appended text.
  // Later parts are only read.
  ReadEachPart(picked.get(), [&](QBdim& chain, int part, int) {
    AppendingText* existing = nullptr;
    if (!filled && chain.GetAppendingText(part, existing) >= 0 && existing) {
      existing->CopyTo(&record);
      filled = true;
    }
  });
  // With several parts, the copied settings are kept but no single text is proposed.
  if (picked.get()->GetSize() > 1) record.strText.Empty();
  record.strWork = PickedTexts(picked.get());
  if (RunAppendTextDialog(nullptr, record, dlgMyApp)) {
    ForEachPickedPart(picked.get(), [&](QBdim& chain, int part) {
      // An empty text removes the appended text from every picked part. Otherwise each part gets
      // the same record.
      chain.SetAppendingText(part, record.strText.IsEmpty() ? nullptr : &record);
    });
  }
  EmptyObjectDims(picked.get());
  DwgRefresh();
}

void AppendingTextRemove() {
  PickedList picked;
  picked.pick(DIMSEG_TEXTS);
  ForEachPickedPart(picked.get(), [](QBdim& chain, int part) { chain.SetAppendingText(part, nullptr); });
  EmptyObjectDims(picked.get());
  DwgRefresh();
}

void ChangeSegmentValues() {
  PickedList picked;
  const int count = picked.pick(DIMSEG_TEXTS);
  if (count <= 0) return;
  CString info;
  // The dialog's info starts with a count line for several parts, or a single header for one part.
  if (count > 1) {
    info.Format(GetResString(IDS_VALUES_COUNT), count);
  } else {
    info = GetResString(IDS_VALUE_IS);
  }
  CString value;
  ReadEachPart(picked.get(), [&](QBdim& chain, int part, int r) {
    CString line;
    if (count > 1) {
      // Lines are numbered from 1 by list position, e.g. "1:", "2:".
      line.Format(L"%d:", r + 1);
      info += line;
    }
    // A distance of 2.5 prints as "2.500000=>" followed by the part's measurement text and "; ".
    line.Format(L"%f=>%s; ", chain.GetDistance(part), chain.GetDimText(part).GetString());
    info += line;
    // This keeps the first non-empty user text found; it matters only when a single part is
    // picked.
    if (value.IsEmpty()) value = chain.GetUserText(part);
  });
  // Several values get no common default: an empty value gives each its measured text back.
  if (count > 1) value.Empty();
  CDlgInput dialog(GetResString(IDS_CHANGE_VALUE), value, info);
  if (!RunInputDialog(dialog)) return;
  // The same text is written to every picked part.
  ForEachPickedPart(picked.get(), [&](QBdim& chain, int part) { chain.SetUserText(part, dialog.m_strValue); });
}

void ResetSegmentValues() {
  PickedList picked;
  picked.pick(DIMSEG_TEXTS);
  // A null user text resets each part; with nothing picked, the loop does nothing.
  ForEachPickedPart(picked.get(), [](QBdim& chain, int part) { chain.SetUserText(part, nullptr); });
}

void SegmentPreview() {
  SendCommandString(L"\x03");
  dimObList list;
  // GetDimSegments marks each picked segment and clears the marks before it returns. The list is
  // emptied afterwards.
  GetDimSegments(&list, nullptr, 0, DIMSEG_PREVIEW);
  EmptyObjectDims(&list);
}
