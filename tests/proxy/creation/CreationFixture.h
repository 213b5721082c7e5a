// Fixture of the chain creation tests: the add-on loaded in the test program with its palette,
// a fresh drawing, and test commands that run the creation steps the way the add-on's commands
// do, so that script lines answer their prompts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/AcDbObjectId.h"
#include "host/ge/AcGePoint3d.h"
#include "tests/support/LinkedModuleSession.h"
#include "tests/support/TempDir.h"

class AcDbDatabase;
class AcDbEntity;

// Values read from a chain of the drawing.
struct ChainFacts {
  int extensions = 0;
  int dimType = -1;
  std::vector<AcGePoint3d> measured;  // measured points in chain order
  std::vector<AcGePoint3d> dimLine;   // dimension-line points in chain order
  AcGeVector3d direction;
  int arcIsCircle = 0;
  int arcAsCircle = 0;
};

class CreationFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a test command ("CHAIN0", "CHAIN1", "CHAIN2" for the types, "ARCCHAIN" for the arc
  // input) with `lines` as the answers; returns the transcript it added.
  std::wstring Run(const std::wstring& command, const std::vector<std::wstring>& lines);

  // The chains of model space, in the order they were appended.
  std::vector<AcDbObjectId> Chains() const;
  static ChainFacts Facts(AcDbObjectId chainId);
  // Erases the chain (so that the next case does not click on it).
  static void Erase(AcDbObjectId id);
  AcDbObjectId Add(AcDbEntity* entity);
  // "#HANDLE" of an object, for answers at object prompts.
  static std::wstring HandleText(AcDbObjectId id);
  // The chain option set that new chains copy.
  void SetChainOption(int k, double value);

  AcDbDatabase* db = nullptr;
  zktest::TempDir appData;

 private:
  zktest::LinkedModuleSession session_{L"KorvexCreation", appData.path()};
};

// The text of string resource `id` as the prompts print it.
std::wstring Prompt(unsigned int id);
// True when the parts occur in this order in text.
bool InOrder(const std::wstring& text, const std::vector<std::wstring>& parts);
