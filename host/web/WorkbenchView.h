// What the workbench page shows, gathered on the main thread as JSON: the transcript, the
// waiting prompt, the open drawings, the current drawing's entities (each one's primitives),
// the open dialogs with their controls, the pop-up menu and the message box that wait, and
// the files of the workbench folder. changes() gives only what differs from the last call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/win/UserInterface.h"

namespace zhost {

class WorkbenchView {
 public:
  explicit WorkbenchView(std::string folder) : folder_(std::move(folder)) {}

  // What changed since the last call (an empty object when nothing did); the snapshot is
  // brought up to date with it.
  nlohmann::json changes();
  // Everything, as the last changes() left it (for a page that connects).
  const nlohmann::json& snapshot() const { return snapshot_; }

  // The modal elements that wait, as the web backend reports them.
  void setMessageBox(const MessageBoxView* box);
  void setPopupMenu(HMENU menu) { menu_ = menu; }

 private:
  void drawingChanges(nlohmann::json& delta);
  void put(nlohmann::json& delta, const char* key, nlohmann::json value);

  std::string folder_;
  nlohmann::json snapshot_ = nlohmann::json::object();
  size_t transcriptSent_ = 0;
  const void* database_ = nullptr;          // the drawing the entities were sent from
  std::map<std::string, std::string> sent_;  // entity key -> its primitives as sent
  std::unique_ptr<MessageBoxView> box_;
  HMENU menu_ = nullptr;
};

// One entity's primitives as the page draws them (arcs as polylines; y up, world units).
nlohmann::json PrimitivesJson(const struct EntityGraphics& graphics);

}  // namespace zhost
