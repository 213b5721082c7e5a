// The add-on's state for a benchmark of its objects, in steps: a temporary folder of the run's
// own; the module's resources as a static module with its INI files under that folder; the option
// object loaded with its defaults; the module marked as running with the chain class known; and a
// drawing as the working database. Everything is undone at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "frame/AppLifecycle.h"
#include "frame/ModuleHandles.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/win/Files.h"
#include "host/win/Module.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"

extern "C" const unsigned char zhostResourceScript[];
extern "C" const unsigned long zhostResourceScriptSize;

namespace zkbench {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// path() is "" when no folder could be made, and then nothing is removed.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/zkbench-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class ModuleEnvironment {
 public:
  enum Level {
    kResources,  // the module's resources and a fresh application-data folder
    kOptions,    // and the option object, loaded with its defaults
    kRunning,    // and the module marked as running, the chain class known
  };

  // moduleName: the static module's file name ("/bench/<name>.arx").
  explicit ModuleEnvironment(const wchar_t* moduleName, Level level = kRunning) : level_(level) {
    SetModuleInstance(zhost::RegisterStaticModule(moduleName, reinterpret_cast<const char*>(zhostResourceScript),
                                                  zhostResourceScriptSize));
    zhost::SetAppDataFolder(zhost::FromUtf8(folder_.path() + "/AppData"));
    ResetIniState();
    if (level_ == kResources) return;
    pGlobDimOptions = &options_;
    options_.LoadOptions();
    if (level_ == kOptions) return;
    OnkInitApp();
    if (!QBdim::desc()) QBdim::rxInit();
  }
  ~ModuleEnvironment() {
    if (level_ == kRunning) SetAppUnloaded();
    if (pGlobDimOptions == &options_) pGlobDimOptions = nullptr;
    ResetIniState();
  }
  ModuleEnvironment(const ModuleEnvironment&) = delete;
  ModuleEnvironment& operator=(const ModuleEnvironment&) = delete;

  const std::string& folder() const { return folder_.path(); }
  CGlobDimOptions& options() { return options_; }

 private:
  TempFolder folder_;
  Level level_;
  CGlobDimOptions options_;
};

// A drawing of its own as the working database while it lives.
class WorkingDrawing {
 public:
  WorkingDrawing() { acdbHostApplicationServices()->setWorkingDatabase(&db_); }
  ~WorkingDrawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  WorkingDrawing(const WorkingDrawing&) = delete;
  WorkingDrawing& operator=(const WorkingDrawing&) = delete;

  AcDbDatabase& db() { return db_; }

 private:
  AcDbDatabase db_{true, true};
};

// The module's environment with its option object and a drawing as the working database.
struct ModuleDrawing {
  explicit ModuleDrawing(const wchar_t* moduleName) : module(moduleName) {}

  ModuleEnvironment module;
  WorkingDrawing drawing;
};

}  // namespace zkbench
