// The chain creation fixture: module load, palette, test commands and chain facts.
#include "tests/proxy/creation/CreationFixture.h"

#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/AcEdCommandStack.h"
#include "host/ed/DrawCommands.h"
#include "host/mfc/Exceptions.h"
#include "proxy/ChainCreation.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/ScriptedInput.h"
#include "ui/DlgMain.h"
#include "tests/support/CurrentDocument.h"

namespace {

// All four test commands share this group, so TearDown removes them together and the next SetUp
// can register the same names again.
const wchar_t* const kGroup = L"ZK_CREATION_TEST";

// The test commands run the creation as the add-on's command handlers do: every failure stays
// inside, and the palette is shown again afterwards.
template <typename Work>
void Guarded(Work work) {
  // MFC throws CException pointers, and Delete frees the caught object. Any exception becomes a
  // test failure instead of leaving the command. ShowDlgMain runs after the try in every case, so
  // the palette is restored even after a failure.
  try {
    work();
  } catch (CException* e) {
    e->Delete();
    ADD_FAILURE() << "MFC exception in the creation";
  } catch (...) {
    ADD_FAILURE() << "exception in the creation";
  }
  ShowDlgMain();
}

void Chain0() { Guarded([] { CreateChain(0); }); }
void Chain1() { Guarded([] { CreateChain(1); }); }
void Chain2() { Guarded([] { CreateChain(2); }); }
void ArcChain() { Guarded([] { ArcChainInput(); }); }

}  // namespace

// Order matters. The document opens before its database is taken, the module loads and the app
// starts, and pGlobDimOptions must be non-null before the options below are written.
void CreationFixture::SetUp() {
  ASSERT_TRUE(session_.openDocument());
  db = session_.database();
  ASSERT_TRUE(session_.load());
  ASSERT_TRUE(StartApp(false));
  ASSERT_NE(pGlobDimOptions, nullptr);
  // Plain defaults for every test: no position distance, no line input, no automatic places.
  SetChainOption(IND_D_DimLineDist, 0.0);
  pGlobDimOptions->arrayOptInt[IND_OPT_B_DimByLine] = 0;
  // The add-on's own commands carry the prefix; the palette only cancels foreign commands.
  acedRegCmds->addCommand(kGroup, L"QTRV_ZKCHAIN0", L"QTRV_ZKCHAIN0", 0, Chain0);
  acedRegCmds->addCommand(kGroup, L"QTRV_ZKCHAIN1", L"QTRV_ZKCHAIN1", 0, Chain1);
  acedRegCmds->addCommand(kGroup, L"QTRV_ZKCHAIN2", L"QTRV_ZKCHAIN2", 0, Chain2);
  acedRegCmds->addCommand(kGroup, L"QTRV_ZKARCCHAIN", L"QTRV_ZKARCCHAIN", 0, ArcChain);
}

// Only the test commands are removed. The option values written in SetUp are reset by the next
// SetUp.
void CreationFixture::TearDown() { acedRegCmds->removeGroup(kGroup); }

// The command name gets the "QTRV_ZK" prefix, so "CHAIN0" runs "QTRV_ZKCHAIN0". It is followed by
// the answers, and the transcript that RunLines returns is passed back.
std::wstring CreationFixture::Run(const std::wstring& command, const std::vector<std::wstring>& lines) {
  std::vector<std::wstring> script{L"QTRV_ZK" + command};
  script.insert(script.end(), lines.begin(), lines.end());
  return zktest::RunLines(script);
}

// Ids are collected in the iterator's order, and the tests take back() as the newest chain.
// Entities that fail to open or are not QBdim are left out.
std::vector<AcDbObjectId> CreationFixture::Chains() const {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  for (; it && !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    if (QBdim::cast(entity)) ids.push_back(id);
    entity->close();
  }
  // The iterator comes from newIterator and is deleted here, before model space is closed.
  delete it;
  space->close();
  return ids;
}

// If the chain cannot be opened, the facts come back as default-constructed and unfilled. The
// measured points and dimension-line points are read with the same index, so they stay paired.
ChainFacts CreationFixture::Facts(AcDbObjectId chainId) {
  ChainFacts facts;
  QBdim* chain = nullptr;
  if (acdbOpenObject(chain, chainId, AcDb::kForRead) != Acad::eOk) return facts;
  facts.extensions = chain->GetExtensions();
  facts.dimType = chain->m_dimType;
  for (int i = 0; i < facts.extensions; ++i) {
    facts.measured.push_back(chain->GetPointInput(i));
    facts.dimLine.push_back(chain->GetPointDim(i));
  }
  facts.direction = chain->m_vectorDim;
  facts.arcIsCircle = static_cast<int>(chain->arrayInt[IND_I_ArcDimInputArcIsCircle]);
  facts.arcAsCircle = static_cast<int>(chain->arrayInt[IND_I_ArcDimAsCircle]);
  chain->close();
  return facts;
}

// The lock is taken on the id's own database, not on db, so ids from another drawing are locked
// correctly.
void CreationFixture::Erase(AcDbObjectId id) {
  zktest::DocumentWriteLock lock(id.database());
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
  entity->erase();
  entity->close();
}

// A failed append is only an EXPECT, so the id may be null while the test continues.
AcDbObjectId CreationFixture::Add(AcDbEntity* entity) {
  zktest::DocumentWriteLock lock(db);
  AcDbObjectId id;
  EXPECT_EQ(zhost::AppendEntity(db, entity, true, &id), Acad::eOk);
  return id;
}

// The handle is written as hex ASCII after "#", so a handle of 0x2A gives "#2A".
std::wstring CreationFixture::HandleText(AcDbObjectId id) {
  ACHAR text[32] = {0};
  id.handle().getIntoAsciiBuffer(text);
  return std::wstring(L"#") + text;
}

// This writes the global option set directly, so the value affects every chain created afterwards
// until SetUp resets it.
void CreationFixture::SetChainOption(int k, double value) {
  pGlobDimOptions->dimSet.arrayDouble[k] = value;
}

std::wstring Prompt(unsigned int id) { return GetResString(id).GetString(); }

// Each part is searched only after the end of the previous match, so parts must appear in the
// given order without overlapping. For "ABA", the parts {A,B,A} give true and {B,A,B} give false.
bool InOrder(const std::wstring& text, const std::vector<std::wstring>& parts) {
  size_t at = 0;
  for (const std::wstring& part : parts) {
    const size_t found = text.find(part, at);
    if (found == std::wstring::npos) return false;
    at = found + part.size();
  }
  return true;
}
