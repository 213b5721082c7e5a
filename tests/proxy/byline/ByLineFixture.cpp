// Fixture of the dimension-by-line tests.
#include "tests/proxy/byline/ByLineFixture.h"

#include <cwchar>

#include "frame/MainPalette.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbCircle.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "proxy/DimByLine.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/CurrentDocument.h"

// Calls QBdim::rxInit only when QBdim::desc() returns null, so the class is set up once even if
// several suites run in one process.
void ByLineFixture::SetUpTestSuite() {
  if (!QBdim::desc()) QBdim::rxInit();
}

// The document has to open first: StartApp is reached only if doc_.open() succeeded, because
// ASSERT_TRUE leaves SetUp on failure.
void ByLineFixture::SetUp() {
  ASSERT_TRUE(doc_.open());
  // New chains take their options through the palette, as in the program.
  ASSERT_TRUE(StartApp(false));
}

// Reverses SetUp: the add-on is ended while its document is still open, then the document is
// closed.
void ByLineFixture::TearDown() {
  EndApp(true, false);
  doc_.close();
}

AcDbDatabase* ByLineFixture::Db() const { return doc_.database(); }

// Holds the document's write lock for the whole append. Both model space and the entity are closed
// before returning, so the caller must not use the entity pointer afterwards. Failures are only
// EXPECTs, so a failed append returns a null id and the test goes on.
AcDbObjectId ByLineFixture::Add(AcDbEntity* entity) {
  zktest::DocumentWriteLock lock(Db());
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
  space->close();
  entity->close();
  return id;
}

AcDbObjectId ByLineFixture::AddLine(double x1, double y1, double x2, double y2) {
  return Add(new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)));
}

AcDbObjectId ByLineFixture::AddCircle(double x, double y, double r) {
  return Add(new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r));
}

// The lambda captures type by value, and WithAnswers feeds the answers to the prompts that
// MakeDimByLine raises.
std::wstring ByLineFixture::DimByLine(int type, const std::vector<std::wstring>& answers) {
  return zktest::WithAnswers(answers, [type] { MakeDimByLine(type); });
}

// Returns an empty list if model space cannot be opened. Erased ids and entities that do not open
// as QBdim (the lines and circles) are skipped, so only chains are read.
std::vector<ChainSnapshot> ByLineFixture::Chains() const {
  std::vector<ChainSnapshot> chains;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return chains;
  for (AcDbObjectId id : space->entityIds()) {
    QBdim* chain = nullptr;
    if (id.isErased() || acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) continue;
    ChainSnapshot snapshot;
    snapshot.dimType = chain->m_dimType;
    for (int k = 0; k < chain->GetExtensions(); ++k) snapshot.inputs.push_back(chain->GetPointInput(k));
    snapshot.dim0 = chain->GetPointDim(0);
    // The global line distance is passed through this chain's ScaledSize. The stacking test
    // compares the dimension-line shift with it in the chain's own units.
    snapshot.stackDistance = chain->ScaledSize(pGlobDimOptions->dimSet.arrayDouble[IND_D_DimLinesDistance]);
    chain->close();
    chains.push_back(snapshot);
  }
  space->close();
  return chains;
}

// Returns -1 when model space cannot be opened, so that case cannot be mistaken for an empty
// drawing with 0.
int ByLineFixture::LiveEntities() const {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  int live = 0;
  for (AcDbObjectId id : space->entityIds())
    if (!id.isErased()) ++live;
  space->close();
  return live;
}

// Counts matches that do not overlap, because each search resumes after the end of the last match.
// For example, "aaaa" with "aa" gives 2.
int ByLineFixture::Count(const std::wstring& text, const std::wstring& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// %g drops trailing zeros, so (490, 50) gives "490,50" and (-10.5, 20) gives "-10.5,20". That is
// the form the prompts accept as typed points.
std::wstring PointText(double x, double y) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%g,%g", x, y);
  return text;
}
