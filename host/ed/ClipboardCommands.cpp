// COPYCLIP, PASTECLIP and DROPGEOM. The clipboard is a drawing file in the user's
// application-data folder ("Clipboard.dwg"), as the platform keeps a copied selection in a
// temporary drawing: COPYCLIP writes the selection there through a side database (wblock) with
// the lower-left corner of its extents as insertion base; PASTECLIP reads it into a side database
// and clones its objects into the current drawing at the insertion point. DROPGEOM copies
// objects within the drawing the same way.
#include "host/ed/ClipboardCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/DeepClone.h"
#include "host/db/DwgFile.h"
#include "host/ed/ClonePlacement.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/DrawCommands.h"
#include "host/ed/EditCommands.h"
#include "host/ge/AcGeMatrix3d.h"
#include "host/rx/AcadErrorStatusText.h"
#include "host/win/Files.h"
#include "host/win/WideFormat.h"

namespace zhost {

namespace {

// The application-data folder is made (with its parents) when missing.
std::wstring ClipboardFile() {
  wchar_t folder[MAX_PATH] = {0};
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder) != S_OK)
    return AppDataFolder() + L"/Clipboard.dwg";
  return std::wstring(folder) + L"/Clipboard.dwg";
}

std::wstring Objects(size_t n) { return n == 1 ? L"1 object" : FormatWide(L"%d objects", static_cast<int>(n)); }

// Asks for the insertion point and puts clones of ids there (base: the point that lands on it).
void PasteAt(AcDbDatabase* source, const std::vector<AcDbObjectId>& ids, const AcGePoint3d& base,
             const wchar_t* verb) {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  AcGePoint3d point;
  if (AskPoint(nullptr, L"Specify insertion point: ", point) != RTNORM) return;
  std::vector<AcDbObjectId> clones;
  std::wstring failure;
  if (!CloneAndPlace(source, ids, db->currentSpaceId(), AcGeMatrix3d::translation(point - base), clones, failure)) {
    PrintLine(L"Nothing was " + std::wstring(verb) + L": " + failure + L".");
    return;
  }
  PrintLine(Objects(clones.size()) + L" " + verb + L".");
}

void CopyClipCommand() {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  std::vector<AcDbObjectId> ids = SelectObjects();
  if (ids.empty()) return;
  AcDbObjectIdArray sources;
  for (const AcDbObjectId& id : ids) sources.append(id);
  AcDbDatabase* side = nullptr;
  Acad::ErrorStatus es = Wblock(db, side, sources, LowerLeftCorner(ids));
  std::unique_ptr<AcDbDatabase> clip(side);
  if (es != Acad::eOk) {
    PrintLine(std::wstring(L"Nothing was copied to the clipboard: the objects could not be cloned (") +
              acadErrorStatusText(es) + L").");
    return;
  }
  std::wstring file = ClipboardFile();
  if (clip->saveAs(file.c_str()) != Acad::eOk) {
    PrintLine(L"Nothing was copied to the clipboard: " + LastDrawingFileError());
    return;
  }
  PrintLine(Objects(ids.size()) + L" copied to the clipboard.");
}

void PasteClipCommand() {
  std::wstring file = ClipboardFile();
  if (!PathFileExistsW(file.c_str())) {
    PrintLine(L"The clipboard is empty.");
    return;
  }
  std::wstring error;
  std::unique_ptr<AcDbDatabase> clip(ReadDrawingFile(file, error));
  if (!clip) {
    PrintLine(L"The clipboard cannot be read: " + error);
    return;
  }
  std::vector<AcDbObjectId> ids = LiveEntities(clip->modelSpaceId());
  if (ids.empty()) {
    PrintLine(L"The clipboard is empty.");
    return;
  }
  PasteAt(clip.get(), ids, Insbase(clip.get()), L"pasted");
}

// DROPGEOM: the objects dropped again at a point, as copies (base: their lower-left corner).
void DropGeomCommand() {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  std::vector<AcDbObjectId> ids = SelectObjects();
  if (ids.empty()) return;
  PasteAt(db, ids, LowerLeftCorner(ids), L"dropped");
}

}  // namespace

void RegisterClipboardCommands() {
  CommandProcessor& processor = CommandProcessor::instance();
  processor.addBuiltin(L"COPYCLIP", CopyClipCommand);
  processor.addBuiltin(L"PASTECLIP", PasteClipCommand);
  processor.addBuiltin(L"DROPGEOM", DropGeomCommand);
}

}  // namespace zhost
