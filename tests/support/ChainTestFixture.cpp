// Base of the in-process chain test fixtures.
#include "tests/support/ChainTestFixture.h"

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/win/Console.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"

namespace zktest {

// Registers the chain class once per process; later suites find desc() already set and skip the
// call.
void ChainTestFixture::SetUpTestSuite() {
  if (!QBdim::desc()) QBdim::rxInit();
}

// The environment comes first so that options exists before any test sets it; then a new drawing
// becomes the working database.
void ChainTestFixture::SetUp() {
  env_ = std::make_unique<ModuleTestEnvironment>(dir, moduleName_, true);
  options = env_->options();
  db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

// The working database is cleared before the drawing is deleted, so nothing still points at it.
// The environment goes last, and options is nulled along with it.
void ChainTestFixture::TearDown() {
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  db = nullptr;
  env_.reset();
  options = nullptr;
}

// SetAtGrow enlarges the array when k lies past its end; the same holds for the other setters.
void ChainTestFixture::SetChainDouble(int k, double value) { options->dimSet.arrayDouble.SetAtGrow(k, value); }

void ChainTestFixture::SetChainInt(int k, int value) {
  options->dimSet.arrayInt.SetAtGrow(k, static_cast<UINT>(value));
}

void ChainTestFixture::SetChainString(int k, const wchar_t* value) { options->dimSet.arrayString.SetAtGrow(k, value); }

void ChainTestFixture::SetGeneralInt(int k, int value) { options->arrayOptInt.SetAtGrow(k, static_cast<UINT>(value)); }

// Both the model-space record and the entity are closed before returning, so the caller keeps only
// the id and must open the entity again to use it.
AcDbObjectId ChainTestFixture::Append(AcDbEntity* entity) {
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
  space->close();
  entity->close();
  return id;
}

std::wstring ChainTestFixture::Transcript() const { return zhost::Console::instance().transcript(); }

// Writes the drawing as dir/name, then copies the build's DimParam.ini into the zhost-appdata tree
// so the zhost run finds the parameter descriptions.
std::string ChainTestFixture::SaveForZhost(const std::string& name) {
  std::wstring error;
  EXPECT_EQ(zhost::WriteDrawingFile(db, zhost::FromUtf8(dir.file(name)), error), Acad::eOk) << zhost::ToUtf8(error);
  const std::string appdata = dir.file("zhost-appdata");
  WriteFileBytes(appdata + "/quillbar/zenkora/DimParam.ini", ReadFileBytes(std::string(ZK_BIN_DIR) + "/DimParam.ini"));
  return appdata;
}

}  // namespace zktest
