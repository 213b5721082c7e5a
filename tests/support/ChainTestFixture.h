// Base of the in-process chain test fixtures: the add-on's environment (a fresh application-data
// folder, the option object loaded with its defaults, the module running), the chain class
// registered and a real drawing as the working database; setters for the chain option set and
// the general options, and appending entities to model space. Only test programs that link the
// add-on's objects may use it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/db/AcDbObjectId.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/TempDir.h"

class AcDbDatabase;
class AcDbEntity;

namespace zktest {

class ChainTestFixture : public ::testing::Test {
 protected:
  // moduleName: the file name the static module takes ("chaindraw-test.arx").
  explicit ChainTestFixture(std::string moduleName) : moduleName_(std::move(moduleName)) {}

  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The global chain set, which new chains copy.
  void SetChainDouble(int k, double value);
  void SetChainInt(int k, int value);
  void SetChainString(int k, const wchar_t* value);
  // The general options.
  void SetGeneralInt(int k, int value);

  // Appends the new entity to model space of the drawing and closes it.
  AcDbObjectId Append(AcDbEntity* entity);
  std::wstring Transcript() const;
  // Saves the drawing as dir/name and prepares an application-data folder with the parameter
  // descriptions for a zhost run; returns that folder.
  std::string SaveForZhost(const std::string& name);

  TempDir dir;
  CGlobDimOptions* options = nullptr;
  AcDbDatabase* db = nullptr;

 private:
  std::string moduleName_;
  std::unique_ptr<ModuleTestEnvironment> env_;
};

}  // namespace zktest
