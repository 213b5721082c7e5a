// What the workbench page shows, gathered on the main thread as JSON: the transcript, the
// waiting prompt, the open drawings, the current drawing's entities (each one's primitives),
// the open dialogs with their controls, the pop-up menu and the message box that wait, and
// the files of the workbench folder. changes() gives only what differs from the last call;
// entities are drawn again only when the drawing reported them appended, changed or erased (a
// change of a table, such as a layer, or of a block draws everything again).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/db/AcDbObjectId.h"
#include "host/win/UserInterface.h"

class AcDbDatabase;

namespace zhost {

struct EntityGraphics;

class WorkbenchView {
 public:
  explicit WorkbenchView(std::string folder);
  ~WorkbenchView();

  // What changed since the last call (an empty object when nothing did); the snapshot is
  // brought up to date with it.
  nlohmann::json changes();
  // Everything, as the last changes() left it (for a page that connects).
  const nlohmann::json& snapshot() const { return snapshot_; }

  // The modal elements that wait, as the web backend reports them.
  void setMessageBox(const MessageBoxView* box);
  void setPopupMenu(HMENU menu) { menu_ = menu; }

 private:
  class Watcher;
  void drawingChanges(nlohmann::json& delta);
  // Draws the entity again (or finds it gone) and adds it to the change when it differs.
  void redraw(const AcDbObjectId& id, nlohmann::json& changed, nlohmann::json& gone);
  void put(nlohmann::json& delta, const char* key, nlohmann::json value);

  std::string folder_;
  nlohmann::json snapshot_ = nlohmann::json::object();
  size_t transcriptSent_ = 0;
  AcDbDatabase* database_ = nullptr;   // the drawing the entities were sent from
  std::unique_ptr<Watcher> watcher_;         // its reports of changed objects
  std::vector<std::string> order_;           // its model space's entities as last sent
  std::map<std::string, std::string> sent_;  // entity key -> its primitives as sent
  std::unique_ptr<MessageBoxView> box_;
  HMENU menu_ = nullptr;
};

// One entity's primitives as the page draws them (arcs as polylines; y up, world units).
nlohmann::json PrimitivesJson(const EntityGraphics& graphics);

}  // namespace zhost
