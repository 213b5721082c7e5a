// Find and replace over the add-on's objects: the rule that tests and changes one text, the
// scans that collect candidates and search texts, the replacement in chains, height marks and
// height-mark link paths, and the replacement history of the dialogs.
#pragma once

#include "host/db/AcDbObjectId.h"
#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"

class AcDbDatabase;
class QBdim;
class QBdimHeight;

// What one replacement run searches and writes.
struct ReplaceRule {
  CString find;
  CString replacement;
  bool caseSensitive = false;
  // The whole text must equal the search text; it then becomes the replacement as a whole.
  bool wholeWord = false;
};

// The counters of a run over drawings, in the order the summary shows them.
struct ReplaceCounts {
  int texts = 0;
  int objects = 0;
  int drawings = 0;
  int scanned = 0;
};

// The object kinds of a run, as the indexes of the kind list.
enum ReplaceKind { REPLACE_HEIGHT_MARKS = 0, REPLACE_CHAINS = 1, REPLACE_ALL = 2 };

// Every occurrence of `find` in `text` replaced by `replacement`; occurrences are found in lower-
// case copies from left to right without overlap and replaced at the same places in `text`.
CString ReplaceEveryNoCase(const CString& text, const CString& find, const CString& replacement);
// True when `text` matches the rule (an empty text never does); `result` is then the new text.
bool ReplaceText(const CString& text, const ReplaceRule& rule, CString& result);

// The appended texts, prefixes and suffixes of a chain opened for write: the number of texts
// replaced; the counters grow (objects by one when anything matched).
int ReplaceChainTexts(QBdim* chain, const ReplaceRule& rule, ReplaceCounts& counts);
// The prefix and suffix slots of a height mark opened for write, likewise.
int ReplaceHeightMarkTexts(QBdimHeight* mark, const ReplaceRule& rule, ReplaceCounts& counts);

// The chains (kind REPLACE_CHAINS), height marks (REPLACE_HEIGHT_MARKS) or both of model space of
// `db`, each opened for write and replaced; `cancel` is asked before each object and a true
// answer ends the scan. The texts replaced, or -1 when cancelled.
int ReplaceInDrawingObjects(AcDbDatabase* db, int kind, const ReplaceRule& rule, ReplaceCounts& counts,
                            bool (*cancel)());

// Model-space chains of `db` with at least one non-empty appended text go to `candidates`; their
// appended texts go to `texts`, each once without regard to case. Returns the candidates' count.
int CollectAppendedTexts(AcDbDatabase* db, AcDbObjectIdArray& candidates, CStringArray& texts);
// The appended texts of the chains among `ids` that equal `find` as a whole (exactly with
// `caseSensitive`) become `replacement` (value parsed from it). Returns the number replaced.
int ReplaceAppendedTexts(const AcDbObjectIdArray& ids, const CString& find, const CString& replacement,
                         bool caseSensitive);

// Height marks of `db` (also inside block definitions) whose link texts name another drawing go
// to `candidates`; each such drawing path and its folder go to `texts`, each once without regard
// to case. Returns the candidates' count.
int CollectLinkPaths(AcDbDatabase* db, AcDbObjectIdArray& candidates, CStringArray& texts);
// Every occurrence of `find` (without regard to case) in the link texts of the marks among
// `ids` replaced by `replacement`. Returns the number of link texts changed.
int ReplaceLinkPaths(const AcDbObjectIdArray& ids, const CString& find, const CString& replacement);

// The part of `path` before its last "\" or "/" followed by that separator; "" when the path has
// none or only as its first character.
CString GetFolder(const CString& path);

// The replacement history of a dialog's section (key "Replace", entries joined with ";").
void ReadReplaceHistory(const wchar_t* section, CStringArray& entries);
// `text` goes to the front of the history unless an entry equals it exactly.
void AddToReplaceHistory(const wchar_t* section, const CString& text);
