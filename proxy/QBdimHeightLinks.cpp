// Links of plan marks to section marks: value k of a plan mark follows a section mark, in the
// same drawing through a persistent reactor on the section mark, in another drawing through the
// drawing's name and the handle (and a back reference on the section mark). Also the manual-
// value check and the refresh of every link of the open drawings.
#include <cmath>
#include <exception>

#include "acadobjects/AcadVars.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/MeasureFormat.h"
#include "frame/ResourceString.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "host/mfc/WaitCursor.h"
#include "host/rx/AcRxClass.h"
#include "proxy/EntityOptions.h"
#include "proxy/QBdimGeomOptions.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightMessages.h"
#include "proxy/QBdimHeightServices.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

// RefreshAutoValue does nothing while pGlobDimOptions->iBusyState equals this value.
const int kConversionBusy = 444;
// The plus-minus sign, written before a level of exactly zero when this plan mark does not hide
// signs.
const wchar_t kPlusMinus[] = L"\u00B1";

// Each slot helper maps k == 1 to value 1's slot and any other k to value 2's, so callers reject k
// outside 1 and 2 before using them.
int LinkFlagIndex(int k) { return k == 1 ? IND_I_HAutoValue1 : IND_I_HAutoValue2; }
int LinkTextIndex(int k) { return k == 1 ? IND_S_HK_Auto_Handle1 : IND_S_HK_Auto_Handle2; }
int ManualSlot(int k) { return k == 1 ? TX_VALUE1 : TX_VALUE2; }
int PrefixSlot(int k) { return k == 1 ? TX_PREFIX1 : TX_PREFIX2; }
int SuffixSlot(int k) { return k == 1 ? TX_SUFFIX1 : TX_SUFFIX2; }

// isKindOf also accepts classes derived from QBdimHeight; a null object or an object of another
// class gives null.
QBdimHeight* AsHeightMark(AcDbObject* object) {
  return object && object->isKindOf(QBdimHeight::desc()) ? static_cast<QBdimHeight*>(object) : nullptr;
}

// The back reference of a section mark in another drawing: its link slot k names the plan mark.
void WriteBackReference(QBdimHeight* section, int k, const CString& planHandle) {
  // SetAtGrow extends the arrays when the slot lies past their end; an empty handle also sets the
  // flag to 0, which is how ClearAutoValue removes the back reference.
  section->arrayString.SetAtGrow(LinkTextIndex(k), planHandle);
  section->arrayInt.SetAtGrow(LinkFlagIndex(k), planHandle.IsEmpty() ? 0 : 1);
}

}  // namespace

// Always clears the old link first, which also removes the old reactor or back reference. Returns
// 0 for a bad k or an unopenable src. Returns 1 without a link when src is not a height mark or is
// a plan mark. The caller must have this mark open for write.
int QBdimHeight::SetAutoValue(int k, AcDbObjectId src) {
  if (k != 1 && k != 2) return 0;
  assertWriteEnabled();
  ClearAutoValue(k);
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, src, AcDb::kForRead) != Acad::eOk || !object) return 0;
  CDocLockScope lock(object->database(), L"SetAutoValue");
  QBdimHeight* section = AsHeightMark(object);
  if (!section || section->IsPlan()) {
    object->close();
    return 1;
  }
  // The link text is relative to this mark's drawing, and a colon marks a link into another
  // drawing. The reactor is added only for same-drawing links and only once this mark has an id; a
  // cross-drawing back reference is written later, by RefreshAutoValue with addReactor set.
  const CString linkText = EntityXref2Handle(section, EntityDatabase(this));
  if (linkText.Find(L':') < 0 && !objectId().isNull()) {
    qbgeom::WriteScope write(section);
    if (write.ok()) section->addPersistentReactor(objectId());
  }
  arrayInt.SetAtGrow(LinkFlagIndex(k), 1);
  arrayString.SetAtGrow(LinkTextIndex(k), linkText);
  // The height and manual text of the same slot are copied at once, so the plan mark shows the
  // value before any refresh.
  SetHeight(k, section->GetHeight(k));
  SetText(ManualSlot(k), section->GetText(ManualSlot(k)));
  object->close();
  return 1;
}

int QBdimHeight::ClearAutoValue(int k) {
  if (k != 1 && k != 2) return 0;
  assertWriteEnabled();
  // The flag is cleared for every valid k, even when no link text is stored.
  arrayInt.SetAtGrow(LinkFlagIndex(k), 0);
  const CString old = GetString(LinkTextIndex(k));
  if (old.IsEmpty()) return 0;
  // The text is emptied before the lookup; `old` keeps the handle that is still needed to find the
  // linked mark.
  arrayString.SetAtGrow(LinkTextIndex(k), CString());
  AcDbDatabase* db = EntityDatabase(this);
  const AcDbObjectId id = Handle2ObjectId(db, old);
  if (id.isNull()) return 0;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk || !object) return 0;
  // The lock is taken on the linked object's own drawing, which may differ from this mark's.
  CDocLockScope lock(object->database(), L"ClearAutoValue");
  {
    qbgeom::WriteScope write(object);
    QBdimHeight* section = AsHeightMark(object);
    if (!write.ok()) {
      TraceMsg(L"\nClearAutoValue: linked mark not writable ");
    } else if (!objectId().isNull() && object->hasPersistentReactor(objectId())) {
      object->removePersistentReactor(objectId());
    } else if (object->database() != db && section) {
      WriteBackReference(section, k, CString());
    }
  }
  object->close();
  return 1;
}

// Only plan marks are refreshed, and only while options exist and no conversion is busy. Returns
// how many of the two values UpdateAutoValue changed. A nonzero addReactor also attaches the
// reactor or back reference when it is missing.
int QBdimHeight::RefreshAutoValue(int addReactor) {
  if (!m_bPlan || !pGlobDimOptions || pGlobDimOptions->iBusyState == kConversionBusy) return 0;
  AcDbDatabase* db = EntityDatabase(this);
  // Outside a database the scope gets null, so assertWriteEnabled runs only when this mark really
  // is writable.
  qbgeom::WriteScope write(database() ? this : nullptr);
  if (isWriteEnabled()) assertWriteEnabled();
  int refreshed = 0;
  for (int k = 1; k <= 2; ++k) {
    if (GetInt(LinkFlagIndex(k)) == 0) continue;
    const CString linkText = GetString(LinkTextIndex(k));
    // A link flag without a link text is reset, so later passes skip the slot.
    if (linkText.IsEmpty()) {
      SetInt(LinkFlagIndex(k), 0);
      continue;
    }
    const AcDbObjectId id = Handle2ObjectId(db, linkText);
    AcDbObject* object = nullptr;
    if (id.isNull() || acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk || !object) {
      // Links into drawings that are not open stay as they are.
      if (linkText.Find(L':') < 0) {
        CString missing;
        missing.Format(L"?%s?", linkText.GetString());
        SetText(ManualSlot(k), missing);
      }
      continue;
    }
    CDocLockScope lock(object->database(), L"RefreshAutoValue");
    QBdimHeight* section = AsHeightMark(object);
    const bool sameDb = object->database() == db;
    const AcDbObjectId own = objectId();
    // The reactor is attached only for height marks and only when this mark has an id. A section
    // in another drawing gets this mark's handle as a back reference in slot k.
    if (addReactor && section && !own.isNull() && !object->hasPersistentReactor(own)) {
      qbgeom::WriteScope writeSection(object);
      if (writeSection.ok()) {
        if (sameDb) {
          object->addPersistentReactor(own);
        } else {
          WriteBackReference(section, k, OwnHandleText());
        }
      }
    }
    // A same-drawing section that does not carry this mark's reactor is skipped, while
    // cross-drawing links are read without one.
    const bool carriesReactor = !own.isNull() && object->hasPersistentReactor(own);
    if (!carriesReactor && sameDb) {
      object->close();
      continue;
    }
    if (section) {
      refreshed += UpdateAutoValue(section, k);
    } else {
      // For a linked object of another class, the manual text names its class, e.g. a line linked
      // as "2A3" gives "!LINE * 2A3!". Objects whose DXF name contains PROXY leave the text
      // unchanged.
      const CString dxfName = object->isA() ? object->isA()->dxfName() : L"";
      if (dxfName.Find(L"PROXY") < 0) {
        CString foreign;
        foreign.Format(L"!%s * %s!", dxfName.GetString(), linkText.GetString());
        SetText(ManualSlot(k), foreign);
      }
    }
    object->close();
  }
  return refreshed;
}

// Works for plan marks only. The write scope closes inside the block, before RestoreLayer gets
// back the state ReleaseLayer returned.
int QBdimHeight::UpdateAutoValue(QBdimHeight* src, int k) {
  if (!m_bPlan || (k != 1 && k != 2)) return 0;
  CDocLockScope lock(database(), L"UpdateAutoValue");
  const int released = ReleaseLayer(this);
  int result = 0;
  {
    qbgeom::WriteScope write(database() ? this : nullptr);
    if (isWriteEnabled()) assertWriteEnabled();
    // A missing source, a plan mark or a base cannot feed a value. The manual text is marked with
    // one trailing '#', e.g. "12.50" becomes "12.50#", the old height stays, and the result is 0.
    if (!src || src->IsPlan() || src->IsBase()) {
      CString manual = GetText(ManualSlot(k));
      if (manual.Right(1) != L"#") SetText(ManualSlot(k), manual + L"#");
    } else {
      const double v = src->GetHeight(k);
      CString text = src->GetText(ManualSlot(k));
      // The number is built only when the section has no user text of its own. It uses the
      // section's format arrays but this plan mark's sign setting: a positive value gets "+", zero
      // gets "±", a negative value gets no extra sign.
      if (src->GetInt(IND_I_HUserText) == 0 || text.IsEmpty()) {
        const wchar_t* sign = L"";
        if (GetInt(IND_I_HPlusMinusHide) == 0) sign = v > 0.0 ? L"+" : (v == 0.0 ? kPlusMinus : L"");
        CString number = FormatMeasure(MEASURE_HEIGHT, v, src->arrayString, src->arrayInt, src->arrayDouble);
        // The formatter leaves zero empty; the level zero is written as the section shows it.
        if (number.IsEmpty()) number = L"0.00";
        text = CString(sign) + number;
      }
      SetHeight(k, v);
      SetText(ManualSlot(k), text);
      SetText(PrefixSlot(k), src->GetText(PrefixSlot(k)));
      SetText(SuffixSlot(k), src->GetText(SuffixSlot(k)));
      result = 1;
    }
    // Both paths record a graphics change, so a '#' mark is redrawn as well.
    RecordGraphicsChange();
  }
  RestoreLayer(this, released);
  return result;
}

int QBdimHeight::VerifyAutoValue(const QBdimHeight* src) {
  // The heights are compared exactly. For example, plan heights (5, 7) against section heights (5,
  // 7) give row 3, and (5, 9) gives row 1. Value 2 also counts as matching when it equals the
  // section's value 1.
  if (!src || (GetInt(IND_I_HAutoValue1) == 0 && GetInt(IND_I_HAutoValue2) == 0)) return 0;
  const double s1 = src->m_dHeight1;
  const double s2 = src->m_dHeight2;
  int row = 0;
  if (m_dHeight1 == s1 && (m_dHeight2 == s1 || m_dHeight2 == s2)) {
    row = 3;
  } else if (m_dHeight1 == s1) {
    row = 1;
  } else if (m_dHeight2 == s1 || m_dHeight2 == s2) {
    row = 2;
  }
  const CString linkText = EntityXref2Handle(src, EntityDatabase(this));
  // Matched slots get the current link text whatever their flag, and the row is returned.
  if (row == 1 || row == 3) arrayString.SetAtGrow(IND_S_HK_Auto_Handle1, linkText);
  if (row == 2 || row == 3) arrayString.SetAtGrow(IND_S_HK_Auto_Handle2, linkText);
  if (row != 0) return row;
  // The section mark got a new handle (copy, paste, insert): the handle it recorded for itself
  // at its last save finds the links that meant it.
  const CString recorded = src->GetString(IND_S_HDimOwnHandle);
  bool rebound = false;
  for (int k = 1; k <= 2; ++k) {
    // Only flagged slots whose link equals the section's recorded handle are rebound. Both this
    // path and the path with no match return 0.
    if (GetInt(LinkFlagIndex(k)) == 0 || recorded.IsEmpty() || GetString(LinkTextIndex(k)) != recorded) continue;
    arrayString.SetAtGrow(LinkTextIndex(k), linkText);
    rebound = true;
  }
  if (rebound) {
    QBdimHeight* section = const_cast<QBdimHeight*>(src);
    CDocLockScope lock(section->database(), L"VerifyAutoValue");
    qbgeom::WriteScope write(section);
    if (write.ok()) section->assertWriteEnabled();
    // The section records its new handle, so the next check matches it directly.
    if (write.ok()) section->arrayString.SetAtGrow(IND_S_HDimOwnHandle, section->OwnHandleText());
  }
  return 0;
}

// This is the reactor callback of a linked section. It upgrades a notify-only open to write and
// downgrades it only if it upgraded. Undo and commands whose name contains BLOCK or BIND are
// skipped. Errors are reported on the command line and the callback returns normally.
void QBdimHeight::modified(const AcDbObject* dbObj) {
  try {
    if (!dbObj || dbObj->isUndoing() || isUndoing() || !pGlobDimOptions) return;
    CDocLockScope lock(EntityDatabase(this), L"modified");
    Adesk::Boolean wasWritable = false;
    bool upgraded = false;
    if (isNotifyEnabled() && !isWriteEnabled()) upgraded = upgradeFromNotify(wasWritable) == Acad::eOk;
    // An erased notifier drops this mark's reactor, but only when it is no longer notifying.
    if (isWriteEnabled() && dbObj->isErased() && !dbObj->isNotifying()) {
      const_cast<AcDbObject*>(dbObj)->removePersistentReactor(objectId());
    }
    const CString command = GetActiveCommand(true);
    const QBdimHeight* section =
        dbObj->isKindOf(QBdimHeight::desc()) ? static_cast<const QBdimHeight*>(dbObj) : nullptr;
    if (command.Find(L"BLOCK") < 0 && command.Find(L"BIND") < 0 && isWriteEnabled() && section) {
      VerifyAutoValue(section);
      RefreshAutoValue(0);
      recordGraphicsModified();
    }
    if (upgraded) downgradeToNotify(wasWritable);
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"%s", LoadResString(IDS_HDIM_MODIFIED_ERROR));
  } catch (const std::exception&) {
    acutPrintf(L"%s", LoadResString(IDS_HDIM_MODIFIED_ERROR));
  }
}

// A section mark answers itself: with user text on, "12.40" against height 12.5 and a scaled
// tolerance of 0.05 gives 1. A plan mark asks the section its link names in this drawing, and a
// link that finds nothing gives 0.
int QBdimHeight::IsUserTextChanged(int k) {
  if (k != 1 && k != 2) return 0;
  if (!m_bPlan) {
    const CString manual = GetText(ManualSlot(k));
    if (GetInt(IND_I_HUserText) == 0 || !IsNumericUserText(manual) || !pGlobDimOptions) return 0;
    const double tolerance = ScaledSize(qbgeom::GlobalHeightDouble(IND_D_UserTextTolerance));
    return std::fabs(NumberOfText(manual) - GetHeight(k)) > tolerance ? 1 : 0;
  }
  const CString linkText = GetString(LinkTextIndex(k));
  if (GetInt(LinkFlagIndex(k)) == 0 || linkText.IsEmpty()) return 0;
  AcDbEntity* linked = Handle2Object(EntityDatabase(this), linkText);
  if (!linked) return 0;
  QBdimHeight* section = AsHeightMark(linked);
  const int changed = section ? section->IsUserTextChanged(k) : 0;
  linked->close();
  return changed;
}

// Each drawing is made current while it is scanned. Other drawings named in links are opened
// through one cache and freed after all the drawings. The starting drawing is made current again
// only if it still has a document.
void RefreshHDimAutoValues(AcDbDatabase* db) {
  CWaitCursor wait;
  AcApDocManager* manager = acDocManagerPtr();
  AcDbDatabase* start = CurDwg();
  CArray<AcDbDatabase*, AcDbDatabase*> databases;
  if (db) {
    databases.Add(db);
  } else if (manager) {
    AcApDocumentIterator* it = manager->newAcApDocumentIterator();
    for (; !it->done(); it->step()) databases.Add(it->document()->database());
    delete it;
  }
  CExternalDwgCache sideDrawings;
  for (INT_PTR d = 0; d < databases.GetSize(); ++d) {
    AcDbDatabase* current = databases[d];
    MakeCurrentDB(current);
    CDocLockScope lock(current, L"RefreshHDimAutoValues");
    AcDbObjectIdArray ids;
    GetZenkoraObjects(ids, 3, current);
    for (int i = 0; i < ids.length(); ++i) {
      QBdimHeight* mark = ObjectId2QBdimHeight(ids[i]);
      if (!mark) continue;
      try {
        for (int k = 1; k <= 2 && mark->IsPlan(); ++k) {
          if (mark->GetInt(LinkFlagIndex(k)) == 0) continue;
          const CString linkText = mark->GetString(LinkTextIndex(k));
          AcDbObjectId id = Handle2ObjectId(current, linkText);
          // The colon must come after the first character. The handle is the text after the last
          // colon, e.g. "plan.dwg:2A3" gives "2A3".
          if (id.isNull() && linkText.Find(L':', 1) > 0) {
            AcDbDatabase* side = GetExternalDwg(sideDrawings, linkText);
            if (side) id = Handle2ObjectId(side, linkText.Mid(linkText.ReverseFind(L':') + 1));
          }
          // A height mark that is not a section mark is left untouched. A link that finds nothing
          // sends null, which marks the manual text with '#'.
          QBdimHeight* section = ObjectId2QBdimHeight(id);
          if (section && section->IsSectionMark()) {
            mark->UpdateAutoValue(section, k);
          } else if (!section) {
            mark->UpdateAutoValue(nullptr, k);
          }
          if (section) section->close();
        }
      } catch (CException* e) {
        e->Delete();
        TraceMsg(L"\nRefreshHDimAutoValues: exception ");
      } catch (const std::exception&) {
        TraceMsg(L"\nRefreshHDimAutoValues: exception ");
      }
      // The mark is closed even after a caught exception, and the scan goes on with the next mark.
      mark->close();
    }
  }
  FreeExternalDwgs(sideDrawings);
  if (start && DocumentOfDatabase(start)) MakeCurrentDB(start);
  acedPostCommandPrompt();
  UnlockAll();
}
