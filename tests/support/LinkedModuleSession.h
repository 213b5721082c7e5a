// The add-on loaded in process as a linked application of the test (or benchmark) program,
// through the host's dynamic linker: the linked module objects run its entry point, so that its
// globals can be looked at. The session gives the module its record with the add-on's
// resources, an application-data and temporary folder of its own and, when asked, a current
// drawing; the destructor unloads everything again. Only programs that link the add-on's
// objects and resources may use it.
#pragma once

#include <cstdlib>
#include <string>

#include "frame/AppLifecycle.h"
#include "frame/LanguageModule.h"
#include "frame/ModuleHandles.h"
#include "host/db/MatchPropertiesApp.h"
#include "host/rx/AcRxAppCodes.h"
#include "host/rx/AcRxDynamicLinker.h"
#include "host/win/Console.h"
#include "host/win/Files.h"
#include "host/win/Module.h"
#include "host/win/TextConv.h"
#include "settings/IniFiles.h"
#include "tests/support/CurrentDocument.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* packet);
extern "C" int acrxGetApiVersion(int hostVersion);
extern "C" const unsigned char zhostResourceScript[];
extern "C" const unsigned long zhostResourceScriptSize;

namespace zktest {

class LinkedModuleSession {
 public:
  // appName: the name the module is linked and loaded under; its record is <appName>.arx beside
  // the programs, so that it finds the language modules of the build. folder: the application-data
  // folder and TMPDIR (the trace log goes there) while the session lasts.
  LinkedModuleSession(const std::wstring& appName, const std::string& folder) : appName_(appName) {
    const char* tmp = std::getenv("TMPDIR");
    hadTmp_ = tmp != nullptr;
    if (tmp) previousTmp_ = tmp;
    setenv("TMPDIR", folder.c_str(), 1);
    zhost::SetAppDataFolder(zhost::FromUtf8(folder));
    ResetIniState();
    SetModuleInstance(zhost::RegisterStaticModule(zhost::FromUtf8(ZK_BIN_DIR) + L"/" + appName_ + L".arx",
                                                  reinterpret_cast<const char*>(zhostResourceScript),
                                                  zhostResourceScriptSize));
    zhost::RegisterLinkedApp(appName_, acrxEntryPoint, acrxGetApiVersion);
    zhost::RegisterMatchPropertiesApp();
    zhost::Console::instance().clearTranscript();
  }

  ~LinkedModuleSession() {
    AcRxDynamicLinker* linker = zhost::Linker();
    if (linker->isAppLoaded(appName())) linker->unloadModule(appName(), false);
    FinalUnload();
    document_.close();
    if (linker->isAppLoaded(zhost::kMatchPropertiesApp)) linker->unloadModule(zhost::kMatchPropertiesApp, false);
    zhost::UnregisterLinkedApp(appName_);
    FreeLanguageModule();
    SetModuleInstance(nullptr);
    ResetIniState();
    if (hadTmp_) {
      setenv("TMPDIR", previousTmp_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  LinkedModuleSession(const LinkedModuleSession&) = delete;
  LinkedModuleSession& operator=(const LinkedModuleSession&) = delete;

  // A new current drawing (the palette needs one); false when none could be made.
  bool openDocument() { return document_.open(); }
  // The module's load through the linker (its kInitAppMsg).
  bool load() { return zhost::Linker()->loadModule(appName(), false); }

  const wchar_t* appName() const { return appName_.c_str(); }
  AcApDocument* document() const { return document_.document(); }
  AcDbDatabase* database() const { return document_.database(); }

 private:
  std::wstring appName_;
  CurrentDocument document_;
  std::string previousTmp_;
  bool hadTmp_ = false;
};

}  // namespace zktest
