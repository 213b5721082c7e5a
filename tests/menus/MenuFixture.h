// The in-process fixture of the menu tests: the add-on's module environment with a drawing of
// its own, the palette created (hidden), the menu commands registered as the module's LISP table
// makes them, and chains and layers to work on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acadobjects/EntityServices.h"
#include "frame/MainPalette.h"
#include "frame/ModuleHandles.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/AcEdCommandStack.h"
#include "menus/PopupHandOver.h"
#include "proxy/QBdim.h"
#include "tests/support/CurrentDocument.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/TempDir.h"

namespace zktest {

class MenuFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QBdim::desc()) QBdim::rxInit();
  }

  void SetUp() override {
    ASSERT_TRUE(doc_.open());
    ASSERT_TRUE(StartApp(false));
    ASSERT_EQ(acedRegCmds->addCommand(kGroup, L"QTRV_ZenkoraPopUp", L"QTRV_ZenkoraPopUp", 0, QTRV_OnPopupKorvex),
              Acad::eOk);
    ASSERT_EQ(acedRegCmds->addCommand(kGroup, L"QTRV_ZenkoraPopUpH", L"QTRV_ZenkoraPopUpH", 0, QTRV_OnPopupKorvexH),
              Acad::eOk);
  }

  void TearDown() override {
    acedRegCmds->removeGroup(kGroup);
    SetPopupObject(AcDbObjectId::kNull);
    SetPopupItem(0);
    SetPickedObject(AcDbObjectId::kNull);
    EndApp(true, false);
    doc_.close();
  }

  // A horizontal chain measuring x = x0 and x0 + 10 on y = 0, its dimension line at y = 5.
  static AcDbObjectId AddChain(double x0 = 0) {
    DocumentWriteLock lock;
    auto* chain = new QBdim({x0, 0, 0}, {x0 + 10, 0, 0}, {x0, 5, 0}, DIMTYPE_HORIZONTAL, nullptr, AcDbObjectId(), 0,
                            nullptr);
    AcDbObjectId id;
    EXPECT_EQ(AppendEntity(chain, nullptr, 0, &id), Acad::eOk);
    return id;
  }

  static std::vector<double> Xs(AcDbObjectId id) {
    std::vector<double> xs;
    QBdim* chain = nullptr;
    if (acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) return xs;
    for (int k = 0; k < chain->GetExtensions(); ++k) xs.push_back(chain->GetPointInput(k).x);
    chain->close();
    return xs;
  }

  static void LockLayerOf(AcDbObjectId id) {
    DocumentWriteLock lock(id.database());
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, entity->layerId(), AcDb::kForWrite), Acad::eOk);
    entity->close();
    layer->setIsLocked(true);
    layer->close();
  }

  static bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
  }

  static constexpr const wchar_t* kGroup = L"MENU_TEST_COMMANDS";

  TempDir dir_;
  ModuleTestEnvironment env_{dir_, "menu-test.arx"};
  CurrentDocument doc_;
};

}  // namespace zktest
