// Find and replace over chains and height marks: the text rule, the candidate scans, the
// replacements and the replacement history.
#include "ui/ReplaceTexts.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "acadobjects/DocumentServices.h"
#include "acadobjects/NumberFormat.h"
#include "acadobjects/TextLists.h"
#include "host/db/AcDbOpenObject.h"
#include "proxy/AppendingText.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"

namespace {

const int kLinkTextIndexes[] = {IND_S_HK_Auto_Handle1, IND_S_HK_Auto_Handle2};
// The prefix and suffix slots of a height mark in the order they are searched.
const int kHeightMarkSlots[] = {TX_PREFIX1, TX_PREFIX2, TX_SUFFIX1, TX_SUFFIX2};

// Adds `text` to `texts` unless an entry equals it without regard to case (as a combo box's
// exact-string search finds it).
void AddOnce(CStringArray& texts, const CString& text) {
  for (INT_PTR k = 0; k < texts.GetSize(); ++k)
    if (texts[k].CompareNoCase(text) == 0) return;
  texts.Add(text);
}

// Tests one text of an object; on a match the object is made writable and counted on its first
// match, and `write` stores the new text.
template <class Write>
void ReplaceOne(AcDbEntity* object, const CString& text, const ReplaceRule& rule, ReplaceCounts& counts,
                int& replacedHere, Write write) {
  CString result;
  if (!ReplaceText(text, rule, result)) return;
  if (replacedHere == 0) {
    object->assertWriteEnabled();
    ++counts.objects;
  }
  ++replacedHere;
  ++counts.texts;
  write(result);
}

// The appended text of extension i of a chain; null when it has none. Extensions 0 and 1 share
// one record, which is found at 1 alone so that it is tested once.
AppendingText* AppendedTextAt(QBdim* chain, int i) {
  AppendingText* record = nullptr;
  if (i > 0) chain->GetAppendingText(i, record);
  return record;
}

// Whether the search text occurs in text[begin, end), compared in place (without case as
// towlower folds it, which is how ReplaceText compares): a text without it cannot match.
bool Occurs(const wchar_t* begin, const wchar_t* end, const ReplaceRule& rule) {
  const wchar_t* find = rule.find.GetString();
  const size_t n = static_cast<size_t>(rule.find.GetLength());
  if (n == 0) return true;
  auto same = [&rule](wchar_t a, wchar_t b) {
    return a == b || (!rule.caseSensitive && std::towlower(a) == std::towlower(b));
  };
  for (; static_cast<size_t>(end - begin) >= n; ++begin) {
    size_t k = 0;
    while (k < n && same(begin[k], find[k])) ++k;
    if (k == n) return true;
  }
  return false;
}

bool Occurs(const CString& text, const ReplaceRule& rule) {
  return Occurs(text.GetString(), text.GetString() + text.GetLength(), rule);
}

// The prefix and suffix fields of a segment record ("measure#code@user@prefix@suffix"): from
// after the second "@" to the fourth or the end.
std::pair<const wchar_t*, const wchar_t*> PrefixAndSuffixFields(const CString& record) {
  const wchar_t* at = record.GetString();
  const wchar_t* end = at + record.GetLength();
  int separators = 0;
  for (; at < end && separators < 2; ++at) separators += *at == L'@';
  const wchar_t* last = at;
  for (int more = 0; last < end; ++last)
    if (*last == L'@' && ++more == 2) break;
  return {at, last};
}

// Whether an appended-text record of a chain with n extensions is one that GetAppendingText
// tidies when the scan looks it up (extension 0 renumbered, a second record of one extension
// dropped with a message on the command line).
bool NeedsTidying(const QBdim* chain, int n) {
  for (INT_PTR k = 0; k < chain->AppendTextList.GetSize(); ++k) {
    const int ext = chain->AppendingTextAt(k)->iExt;
    if (ext < 1 && n > 1) return true;
    for (INT_PTR j = 0; j < k; ++j) {
      const int other = chain->AppendingTextAt(j)->iExt;
      if (std::max(other, 1) == std::max(ext, 1) && std::max(ext, 1) < n) return true;
    }
  }
  return false;
}

// Whether any text of the chain that the replacement searches can match, looked at in place:
// most chains of a drawing have none, and for them no text is copied or split. A chain whose
// appended-text records need tidying goes through the full scan, which tidies them as before.
bool ChainMayMatch(const QBdim* chain, const ReplaceRule& rule) {
  const int n = chain->GetExtensions();
  if (NeedsTidying(chain, n)) return true;
  for (INT_PTR k = 0; k < chain->AppendTextList.GetSize(); ++k) {
    const AppendingText* appended = chain->AppendingTextAt(k);
    if (appended->iExt < n && Occurs(appended->strText, rule)) return true;
  }
  const int records = std::min(n, static_cast<int>(chain->arrayText.GetSize()));
  for (int i = 1; i < records; ++i) {
    const auto [begin, end] = PrefixAndSuffixFields(chain->arrayText[i]);
    if (Occurs(begin, end, rule)) return true;
  }
  return false;
}

// The link texts of a mark that name a drawing: a ":" after the first character.
bool IsLinkToDrawing(const CString& link) { return link.ReverseFind(L':') > 0; }

}  // namespace

CString ReplaceEveryNoCase(const CString& text, const CString& find, const CString& replacement) {
  if (find.IsEmpty()) return text;
  CString lowerText(text), lowerFind(find);
  lowerText.MakeLower();
  lowerFind.MakeLower();
  CString result;
  int start = 0;
  for (int at = lowerText.Find(lowerFind, start); at >= 0; at = lowerText.Find(lowerFind, start)) {
    result += text.Mid(start, at - start);
    result += replacement;
    start = at + find.GetLength();
  }
  result += text.Mid(start);
  return result;
}

bool ReplaceText(const CString& text, const ReplaceRule& rule, CString& result) {
  if (text.IsEmpty()) return false;
  const bool whole = rule.caseSensitive ? text == rule.find : text.CompareNoCase(rule.find) == 0;
  if (!whole) {
    if (rule.wholeWord || rule.find.IsEmpty()) return false;
    if (rule.caseSensitive) {
      if (text.Find(rule.find) < 0) return false;
    } else {
      CString lowerText(text), lowerFind(rule.find);
      if (lowerText.MakeLower().Find(lowerFind.MakeLower()) < 0) return false;
    }
  }
  if (rule.wholeWord) {
    result = rule.replacement;
  } else if (rule.caseSensitive) {
    result = text;
    result.Replace(rule.find, rule.replacement);
  } else {
    result = ReplaceEveryNoCase(text, rule.find, rule.replacement);
  }
  return true;
}

int ReplaceChainTexts(QBdim* chain, const ReplaceRule& rule, ReplaceCounts& counts) {
  if (!ChainMayMatch(chain, rule)) return 0;
  int replaced = 0;
  const int n = chain->GetExtensions();
  for (int i = 0; i < n; ++i) {
    if (AppendingText* appended = AppendedTextAt(chain, i)) {
      ReplaceOne(chain, appended->strText, rule, counts, replaced, [&](const CString& text) {
        appended->strText = text;
        appended->dValue = ParseNumber(text);
      });
    }
    ReplaceOne(chain, chain->GetPrefixText(i), rule, counts, replaced,
               [&](const CString& text) { chain->SetPrefixText(i, text); });
    ReplaceOne(chain, chain->GetSuffixText(i), rule, counts, replaced,
               [&](const CString& text) { chain->SetSuffixText(i, text); });
  }
  if (replaced > 0) chain->recordGraphicsModified(true);
  return replaced;
}

int ReplaceHeightMarkTexts(QBdimHeight* mark, const ReplaceRule& rule, ReplaceCounts& counts) {
  int replaced = 0;
  for (int slot : kHeightMarkSlots) {
    if (slot >= mark->m_texts.GetSize() || !Occurs(mark->m_texts[slot], rule)) continue;
    ReplaceOne(mark, mark->GetText(slot), rule, counts, replaced,
               [&](const CString& text) { mark->SetText(slot, text); });
  }
  if (replaced > 0) mark->RecordGraphicsChange();
  return replaced;
}

int ReplaceInDrawingObjects(AcDbDatabase* db, int kind, const ReplaceRule& rule, ReplaceCounts& counts,
                            bool (*cancel)()) {
  const int before = counts.texts;
  AcDbObjectIdArray ids;
  GetZenkoraObjects(ids, kind == REPLACE_HEIGHT_MARKS ? 3 : kind == REPLACE_CHAINS ? 2 : 1, db);
  for (int k = 0; k < ids.length(); ++k) {
    if (cancel && cancel()) return -1;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ids[k], AcDb::kForWrite) != Acad::eOk || !entity) continue;
    if (QBdim* chain = QBdim::cast(entity); chain && kind != REPLACE_HEIGHT_MARKS)
      ReplaceChainTexts(chain, rule, counts);
    else if (QBdimHeight* mark = QBdimHeight::cast(entity); mark && kind != REPLACE_CHAINS)
      ReplaceHeightMarkTexts(mark, rule, counts);
    entity->close();
  }
  return counts.texts - before;
}

int CollectAppendedTexts(AcDbDatabase* db, AcDbObjectIdArray& candidates, CStringArray& texts) {
  AcDbObjectIdArray chains;
  GetZenkoraObjects(chains, 2, db);
  for (int k = 0; k < chains.length(); ++k) {
    QBdim* chain = nullptr;
    if (acdbOpenObject(chain, chains[k], AcDb::kForRead) != Acad::eOk || !chain) continue;
    bool any = false;
    for (int i = 0; i < chain->GetExtensions(); ++i) {
      const AppendingText* appended = AppendedTextAt(chain, i);
      if (!appended || appended->strText.IsEmpty()) continue;
      AddOnce(texts, appended->strText);
      any = true;
    }
    chain->close();
    if (any) candidates.append(chains[k]);
  }
  return candidates.length();
}

int ReplaceAppendedTexts(const AcDbObjectIdArray& ids, const CString& find, const CString& replacement,
                         bool caseSensitive) {
  int count = 0;
  for (int k = 0; k < ids.length(); ++k) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ids[k], AcDb::kForWrite) != Acad::eOk || !entity) continue;
    QBdim* chain = QBdim::cast(entity);
    int here = 0;
    for (int i = 0; chain && i < chain->GetExtensions(); ++i) {
      AppendingText* appended = AppendedTextAt(chain, i);
      if (!appended || appended->strText.IsEmpty()) continue;
      const bool same = caseSensitive ? appended->strText == find : appended->strText.CompareNoCase(find) == 0;
      if (!same) continue;
      if (here++ == 0) chain->assertWriteEnabled();
      appended->strText = replacement;
      appended->dValue = ParseNumber(replacement);
    }
    if (here > 0) chain->recordGraphicsModified(true);
    count += here;
    entity->close();
  }
  return count;
}

int CollectLinkPaths(AcDbDatabase* db, AcDbObjectIdArray& candidates, CStringArray& texts) {
  AcDbObjectIdArray marks;
  GetZenkoraObjects(marks, -3, db);
  for (int k = 0; k < marks.length(); ++k) {
    QBdimHeight* mark = nullptr;
    if (acdbOpenObject(mark, marks[k], AcDb::kForRead) != Acad::eOk || !mark) continue;
    bool any = false;
    for (int index : kLinkTextIndexes) {
      const CString link = mark->GetString(index);
      if (!IsLinkToDrawing(link)) continue;
      const CString path = link.Left(link.ReverseFind(L':'));
      AddOnce(texts, path);
      const CString folder = GetFolder(path);
      if (!folder.IsEmpty()) AddOnce(texts, folder);
      any = true;
    }
    mark->close();
    if (any) candidates.append(marks[k]);
  }
  return candidates.length();
}

int ReplaceLinkPaths(const AcDbObjectIdArray& ids, const CString& find, const CString& replacement) {
  int count = 0;
  for (int k = 0; k < ids.length(); ++k) {
    QBdimHeight* mark = nullptr;
    if (acdbOpenObject(mark, ids[k], AcDb::kForWrite) != Acad::eOk || !mark) continue;
    int here = 0;
    for (int index : kLinkTextIndexes) {
      const CString link = mark->GetString(index);
      const CString changed = ReplaceEveryNoCase(link, find, replacement);
      if (changed == link) continue;
      mark->SetString(index, changed);
      ++here;
    }
    if (here > 0) mark->RecordGraphicsChange();
    count += here;
    mark->close();
  }
  return count;
}

CString GetFolder(const CString& path) {
  const int separator = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  if (separator <= 0) return CString();
  return path.Left(separator + 1);
}

void ReadReplaceHistory(const wchar_t* section, CStringArray& entries) {
  SplitListPadded(ReadIniString(section, L"Replace"), entries, 0, L";");
}

void AddToReplaceHistory(const wchar_t* section, const CString& text) {
  CStringArray entries;
  ReadReplaceHistory(section, entries);
  for (INT_PTR k = 0; k < entries.GetSize(); ++k)
    if (entries[k] == text) return;
  CString joined(text);
  for (INT_PTR k = 0; k < entries.GetSize(); ++k) joined += L";" + entries[k];
  WriteIniString(section, L"Replace", joined);
}
