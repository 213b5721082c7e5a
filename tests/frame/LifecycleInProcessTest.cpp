// The module's lifecycle driven in-process through the real dynamic linker: the linked module
// objects run as an application of the test program, so their globals can be looked at.
#include <gtest/gtest.h>

#include <string>

#include "frame/AppEventCatcher.h"
#include "frame/AppLifecycle.h"
#include "frame/LanguageModule.h"
#include "frame/LispFunctions.h"
#include "frame/MatchProperties.h"
#include "host/db/AcDbMatchProperties.h"
#include "host/db/MatchPropertiesApp.h"
#include "host/ed/Lisp.h"
#include "host/rx/acrx.h"
#include "host/win/Console.h"
#include "host/win/Profile.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "tests/support/LinkedModuleSession.h"
#include "tests/support/TempDir.h"

namespace {

// Name under which the session loads the module, the linker looks up its record, and the tests
// unload it.
const wchar_t* const kApp = L"KorvexInProcess";

// Everything the host console has printed so far in this process; tests search it for texts the
// module must or must not print.
std::wstring Transcript() { return zhost::Console::instance().transcript(); }

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// Each test gets a new temporary app-data folder and a new session built on it, so no INI file or
// loaded module carries over from one test to the next.
class LifecycleInProcess : public ::testing::Test {
 protected:
  // Writes a value into the main INI file before the module reads it.
  void PresetIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    WritePrivateProfileStringW(section, key, value, GetIniFileName());
    // Comes after the write, so INI state the module already holds is reset only once the preset
    // value is in the file.
    ResetIniState();
  }

  bool Load() { return session_.load(); }
  // The linker's record for the module, with const removed, so a test can pass it as the packet
  // when it calls acrxEntryPoint itself.
  void* AppId() { return const_cast<zhost::AppRecord*>(zhost::Linker()->findApp(kApp)); }

  zktest::TempDir appData_;
  // Declared after appData_, so the folder exists before the session takes its path; destruction
  // runs in reverse, ending the session before the folder goes.
  zktest::LinkedModuleSession session_{kApp, appData_.path()};
};

TEST_F(LifecycleInProcess, RegistersBothClassesAsDocumented) {
  ASSERT_TRUE(Load());
  ASSERT_NE(pGlobDimOptions, nullptr);
  struct Expected {
    AcRxClass* cls;
    const wchar_t* name;
    const wchar_t* dxfName;
  } rows[] = {{QBdim::desc(), L"QBdim", L"QTRV_ZENKORA"}, {QBdimHeight::desc(), L"QBdimHeight", L"QTRV_DIM_HEIGHT"}};
  for (const Expected& row : rows) {
    ASSERT_NE(row.cls, nullptr);
    EXPECT_STREQ(row.cls->name(), row.name);
    EXPECT_STREQ(row.cls->dxfName(), row.dxfName);
    EXPECT_EQ(row.cls->myParent(), AcDbEntity::desc());
    int dwg = 0, maint = 0;
    row.cls->getClassVersion(dwg, maint);
    EXPECT_EQ(dwg, 31);
    EXPECT_EQ(maint, 125);
    EXPECT_EQ(row.cls->proxyFlags(), 3071);
    // rfind with position 0 only matches at the start, so this checks that the application name
    // begins with the fixed text and leaves the rest of it unchecked.
    EXPECT_EQ(std::wstring(row.cls->appName()).rfind(
                  L"Quillbar - zenkora|Product Desc: Quillbar - zenkora|Company: Quillbar ltd|WEB Address: ", 0),
              0u);
    EXPECT_EQ(acrxClassDictionary->at(row.name), row.cls);
  }
  EXPECT_NE(acrxServiceDictionary->at(L"QTRV_ZENKORA"), nullptr);

  // The module unload removes the service at once, but the option object and both classes stay
  // registered until FinalUnload.
  ASSERT_TRUE(zhost::Linker()->unloadModule(kApp, false));
  EXPECT_EQ(acrxServiceDictionary->at(L"QTRV_ZENKORA"), nullptr);
  FinalUnload();
  EXPECT_EQ(pGlobDimOptions, nullptr);
  EXPECT_EQ(acrxClassDictionary->at(L"QBdim"), nullptr);
  EXPECT_EQ(acrxClassDictionary->at(L"QBdimHeight"), nullptr);
}

TEST_F(LifecycleInProcess, SecondInitMessageChangesNothing) {
  ASSERT_TRUE(Load());
  CGlobDimOptions* options = pGlobDimOptions;
  AcRxClass* chain = QBdim::desc();
  AcRxClass* mark = QBdimHeight::desc();
  // A second init message sent straight to the entry point: it must return kRetOK and keep the
  // option object and both class descriptors it already made.
  EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, AppId()), AcRx::kRetOK);
  EXPECT_EQ(pGlobDimOptions, options);
  EXPECT_EQ(QBdim::desc(), chain);
  EXPECT_EQ(QBdimHeight::desc(), mark);
  EXPECT_FALSE(Contains(Transcript(), L"ANY PROBLEM"));
}

TEST_F(LifecycleInProcess, OnlyTheFirstUnloadMessageActs) {
  ASSERT_TRUE(Load());
  ASSERT_TRUE(zhost::Linker()->unloadModule(kApp, false));
  // The option object lives until the final unload: a second unload would write the palette
  // state and the caches back again.
  ASSERT_NE(pGlobDimOptions, nullptr);
  // Puts 7 in memory only: afterwards the disk still holds "0" and the in-memory read gives "7",
  // so none of the three later messages wrote the value back.
  WriteGeneralInfoString(L"ShowAppWindow", L"7");
  // Each message goes with a null packet, after the module has already handled its own unload.
  for (AcRx::AppMsgCode msg : {AcRx::kUnloadAppMsg, AcRx::kEndMsg, AcRx::kQuitMsg})
    EXPECT_EQ(acrxEntryPoint(msg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(ReadEntryFromDisk(GetIniFileName(), L"General Info", L"ShowAppWindow"), CString(L"0"));
  EXPECT_EQ(ReadGeneralInfoString(L"ShowAppWindow"), CString(L"7"));
}

TEST_F(LifecycleInProcess, MessagesOutsideTheKnownRangeDoNothing) {
  // Codes cast from plain ints, one of them negative; each gets kRetOK, and without a Load no
  // option object is made and the module stays unloaded.
  for (int msg : {0, 12, 13, 99, -1})
    EXPECT_EQ(acrxEntryPoint(static_cast<AcRx::AppMsgCode>(msg), nullptr), AcRx::kRetOK);
  EXPECT_EQ(pGlobDimOptions, nullptr);
  EXPECT_TRUE(IsAppUnloaded());
}

TEST_F(LifecycleInProcess, FunctionCallOutsideTheTableIsReportedAsFailed) {
  // Outside a LISP call there is no valid function code.
  EXPECT_EQ(acrxEntryPoint(AcRx::kInvkSubrMsg, nullptr), AcRx::kRetError);
  // The failed call prints no "not available" message.
  EXPECT_FALSE(Contains(Transcript(), L"not available"));
}

TEST_F(LifecycleInProcess, MatchPropertiesPresentAtInitIsExtendedAtOnce) {
  // MatchProperties is loaded before the module, so at init the extension is added at once and no
  // event catcher is installed to wait for it.
  ASSERT_TRUE(zhost::Linker()->loadModule(zhost::kMatchPropertiesApp, false));
  ASSERT_TRUE(Load());
  EXPECT_FALSE(IsAppEventCatcherInstalled());
  EXPECT_TRUE(IsMatchQBdimAdded());
  EXPECT_NE(QBdim::desc()->queryX(AcDbMatchProperties::desc()), nullptr);
  // Both classes answer with the same extension object.
  EXPECT_EQ(QBdimHeight::desc()->queryX(AcDbMatchProperties::desc()),
            QBdim::desc()->queryX(AcDbMatchProperties::desc()));
  // The service cannot go while the module depends on it.
  EXPECT_FALSE(zhost::Linker()->unloadModule(zhost::kMatchPropertiesApp, false));
  // Unloading the module removes the extension, and only after that can MatchProperties be
  // unloaded.
  ASSERT_TRUE(zhost::Linker()->unloadModule(kApp, false));
  EXPECT_EQ(QBdim::desc()->queryX(AcDbMatchProperties::desc()), nullptr);
  EXPECT_TRUE(zhost::Linker()->unloadModule(zhost::kMatchPropertiesApp, false));
}

TEST_F(LifecycleInProcess, MatchPropertiesLoadedLaterIsExtendedAtTheNextApplicationLoadOnce) {
  ASSERT_TRUE(Load());
  // Without MatchProperties at init, the module installs the event catcher and adds no extension
  // yet.
  EXPECT_TRUE(IsAppEventCatcherInstalled());
  EXPECT_FALSE(IsMatchQBdimAdded());
  EXPECT_EQ(QBdim::desc()->queryX(AcDbMatchProperties::desc()), nullptr);

  ASSERT_TRUE(zhost::Linker()->loadModule(zhost::kMatchPropertiesApp, false));
  EXPECT_TRUE(IsMatchQBdimAdded());
  AcRxObject* extension = QBdim::desc()->queryX(AcDbMatchProperties::desc());
  EXPECT_NE(extension, nullptr);
  AcRxService* service = AcRxService::cast(acrxServiceDictionary->at(L"MatchProperties"));
  ASSERT_NE(service, nullptr);
  // Loading MatchProperties triggers the extension and makes the module its only dependent.
  EXPECT_EQ(service->dependencyCount(), 1);

  // A further application load adds nothing.
  zhost::RegisterLinkedApp(L"OtherApp", [](AcRx::AppMsgCode msg, void* pkt) {
    // A minimal app that unlocks itself at init so it can be unloaded again, and answers kRetOK to
    // every message.
    if (msg == AcRx::kInitAppMsg) acrxUnlockApplication(pkt);
    return AcRx::kRetOK;
  });
  ASSERT_TRUE(zhost::Linker()->loadModule(L"OtherApp", false));
  EXPECT_EQ(service->dependencyCount(), 1);
  EXPECT_EQ(QBdim::desc()->queryX(AcDbMatchProperties::desc()), extension);
  zhost::Linker()->unloadModule(L"OtherApp", false);
  zhost::UnregisterLinkedApp(L"OtherApp");

  ASSERT_TRUE(zhost::Linker()->unloadModule(kApp, false));
  // The module's unload removes the catcher and gives up its dependency on the service.
  EXPECT_FALSE(IsAppEventCatcherInstalled());
  EXPECT_EQ(service->dependencyCount(), 0);
}

// What MATCHPROP copies between the module's entities: the chosen general properties, and the
// visibility always.
TEST_F(LifecycleInProcess, MatchPropertiesCopiesTheFlaggedPropertiesAndVisibility) {
  ASSERT_TRUE(zhost::Linker()->loadModule(zhost::kMatchPropertiesApp, false));
  ASSERT_TRUE(Load());
  auto* match = AcDbMatchProperties::cast(QBdim::desc()->queryX(AcDbMatchProperties::desc()));
  ASSERT_NE(match, nullptr);
  struct Case {
    unsigned int flags;
    bool color, layer, linetype, scale;
  } cases[] = {
      {0, false, false, false, false},
      {AcDbMatchProperties::kColorFlag, true, false, false, false},
      {AcDbMatchProperties::kLayerFlag | AcDbMatchProperties::kLtypeFlag, false, true, true, false},
      {AcDbMatchProperties::kLtscaleFlag, false, false, false, true},
      {AcDbMatchProperties::kSetAllFlagsProps, true, true, true, true},
  };
  for (const Case& c : cases) {
    // On failure, the flags value of the case is printed with the message.
    SCOPED_TRACE(c.flags);
    QBdim source;
    QBdimHeight target;  // any pair of entities gets the general properties
    source.setColorIndex(3);
    source.setLayer(L"DIM_1_100");
    source.setLinetype(L"DASHED");
    source.setLinetypeScale(2.5);
    // Set on the source in every case, and expected on the target even when the flags are 0.
    source.setVisibility(AcDb::kInvisible);
    match->copyProperties(&source, &target, c.flags);
    EXPECT_EQ(target.colorIndex() == 3, c.color);
    EXPECT_EQ(std::wstring(target.layer()) == L"DIM_1_100", c.layer);
    EXPECT_EQ(std::wstring(target.linetype()) == L"DASHED", c.linetype);
    EXPECT_EQ(target.linetypeScale() == 2.5, c.scale);
    EXPECT_EQ(target.visibility(), AcDb::kInvisible);
  }
}

TEST_F(LifecycleInProcess, LanguageModuleFromTheIniFileAndFreedWhenTheLanguageIsMissing) {
  PresetIni(L"LastStatus", L"Language", L"ENU");
  ASSERT_TRUE(Load());
  ASSERT_NE(GetLanguageModule(), nullptr);
  // "ENU" from the preset INI value selects this file in the program's binary folder.
  EXPECT_EQ(GetLoadedLanguageModulePath(), CString(ZK_BIN_DIR L"/zenkoraENU.lng"));

  // LoadLanguageModule picks up this deferred value: the path it records ends in QQQ although no
  // module could be loaded for it.
  WriteEntryDeferred(GetIniFileName(), L"LastStatus", L"Language", L"QQQ");
  LoadLanguageModule();
  EXPECT_EQ(GetLanguageModule(), nullptr);
  EXPECT_EQ(GetLoadedLanguageModulePath(), GetUserDataFolder() + L"zenkoraQQQ.lng");
}

// A probe application defines functions with codes the module's table does not have and hands
// their calls to the module's dispatcher.
int g_iProbeResult = 0;

AcRx::AppRetCode ProbeEntry(AcRx::AppMsgCode msg, void* packet) {
  if (msg == AcRx::kInitAppMsg) {
    acrxUnlockApplication(packet);
    // Codes 3 and -1 are not rows in the module's table, while code 1 is one.
    acedDefun(L"zkprobe3", 3);
    acedDefun(L"zkprobeneg", -1);
    acedDefun(L"zkprobe1", 1);
  }
  // Every function call goes to the module's dispatcher, and its return value is kept in
  // g_iProbeResult for CallProbe.
  if (msg == AcRx::kInvkSubrMsg) g_iProbeResult = InvokeLispFunction();
  return AcRx::kRetOK;
}

// Resets the result, invokes the named LISP function with no arguments and frees both lists; it
// returns what ProbeEntry stored, or 0 if the call never got there.
int CallProbe(const wchar_t* name) {
  g_iProbeResult = 0;
  resbuf* args = acutBuildList(RTSTR, name, 0);
  resbuf* result = nullptr;
  acedInvoke(args, &result);
  acutRelRb(args);
  acutRelRb(result);
  return g_iProbeResult;
}

TEST(LispFunctionDispatch, CodesOutsideTheTableGiveRtErrorWithoutCallingAnything) {
  zhost::RegisterLinkedApp(L"FrameProbe", ProbeEntry);
  ASSERT_TRUE(zhost::Linker()->loadModule(L"FrameProbe", false));
  // Cleared so that the check for "ERROR" sees only what the probe calls print.
  zhost::Console::instance().clearTranscript();
  EXPECT_EQ(CallProbe(L"zkprobe3"), RTERROR);
  EXPECT_EQ(CallProbe(L"zkprobeneg"), RTERROR);
  EXPECT_FALSE(Contains(Transcript(), L"ERROR"));
  // RSRSLT only comes from a row's function that ran (the height-mark menu command, which finds
  // no stored mark and does nothing).
  EXPECT_EQ(CallProbe(L"zkprobe1"), RSRSLT);
  zhost::Linker()->unloadModule(L"FrameProbe", false);
  zhost::UnregisterLinkedApp(L"FrameProbe");
}

}  // namespace
