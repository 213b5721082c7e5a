// What the chain editing tests through the host program share.
#include "tests/proxy/editing/ChainEditRun.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <filesystem>

#include "host/db/AcDbArc.h"
#include "host/db/AcDbHandle.h"
#include "host/rx/AcRxClass.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "tests/support/SavedEntities.h"

namespace zktest {

namespace {

// A null id gives the empty string, so a chain with no measured curve, or a missing reactor, shows
// up as "" in the saved record.
std::string HandleOf(AcDbObjectId id) { return id.isNull() ? "" : zhost::ToUtf8(id.handle().text()); }

}  // namespace

// Every saved entity lands in exactly one list: QBdim entities and their subclasses go into
// chains, anything else goes into others; both lists keep the order in which ForEachSavedEntity
// visits the entities.
SavedDrawing ReadSaved(const std::string& dwg) {
  SavedDrawing saved;
  ForEachSavedEntity(dwg, [&](AcDbEntity* entity) {
    // isKindOf also accepts classes derived from QBdim, and the return below keeps a chain out of
    // others.
    if (entity->isKindOf(QBdim::desc())) {
      const QBdim* chain = static_cast<const QBdim*>(entity);
      SavedChain c;
      c.handle = HandleOf(chain->objectId());
      c.arcHandle = HandleOf(chain->m_arcObjectId);
      for (int k = 0; k < chain->arrayPoints.length(); ++k) c.points.push_back(chain->arrayPoints[k]);
      for (INT_PTR k = 0; k < chain->arrayText.GetSize(); ++k) c.texts.push_back(zhost::ToUtf8(chain->arrayText[k].GetString()));
      for (INT_PTR k = 0; k < chain->AppendTextList.GetSize(); ++k) c.appended.push_back(chain->AppendingTextAt(k)->ptPosition);
      c.direction = chain->m_vectorDim;
      c.layer = zhost::ToUtf8(chain->layer());
      saved.chains.push_back(c);
      return;
    }
    SavedOther o;
    o.handle = HandleOf(entity->objectId());
    o.className = zhost::ToUtf8(entity->isA()->name());
    const AcDbObjectIdArray reactors = entity->persistentReactors();
    for (int i = 0; i < reactors.length(); ++i) o.reactors.push_back(HandleOf(reactors[i]));
    // AcDbArc::cast gives null for any non-arc, so other entities keep the default centre (the
    // origin) and a radius of 0.
    if (const AcDbArc* arc = AcDbArc::cast(entity)) {
      o.centre = arc->center();
      o.radius = arc->radius();
    }
    saved.others.push_back(o);
  });
  return saved;
}

// Slot by slot, the largest gap between the two chains; two empty chains give 0. For example,
// (0,0),(10,0) against (0,0),(10,3) gives 3.
double PointsApart(const SavedChain& a, const SavedChain& b) {
  if (a.points.size() != b.points.size()) return std::numeric_limits<double>::infinity();
  double most = 0.0;
  for (size_t k = 0; k < a.points.size(); ++k) most = std::max(most, a.points[k].distanceTo(b.points[k]));
  return most;
}

// Only x and y are written, as an "x,y" script point with nine decimals, so z is dropped: (10,5,0)
// becomes "10.000000000,5.000000000".
std::string PointText(const AcGePoint3d& p) {
  char text[80];
  std::snprintf(text, sizeof text, "%.9f,%.9f", p.x, p.y);
  return text;
}

// The first two measured points come before the dimension-line point 5,5, the third comes after
// it, and the empty line ends the input.
const std::vector<std::string> kStraightChain = {"QTRV_Hdim", "0,0", "10,0", "5,5", "25,0", ""};

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// rxInit runs only while desc() is null, so the class is registered at most once; ReadSaved needs
// desc() for its isKindOf check.
void ChainEditRun::SetUp() {
  env_ = std::make_unique<ModuleTestEnvironment>(dir_, "chain-edit-test.arx");
  if (!QBdim::desc()) QBdim::rxInit();
}

// Clearing the application-data folder and the previous drawing first means that a run which saves
// nothing leaves no old drawing for ReadSaved to read.
ZhostResult ChainEditRun::Run(const std::vector<std::string>& lines) {
  std::filesystem::remove_all(dir_.file("appdata"));
  std::filesystem::remove(dwg_);
  return RunZhost({"--appdata", dir_.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx", "--save", dwg_,
                   WriteScript(dir_.file("run.scr"), lines)});
}

SavedDrawing ChainEditRun::RunAndRead(const std::vector<std::string>& lines) {
  const ZhostResult run = Run(lines);
  // EXPECT rather than ASSERT, so the drawing is still read after a failed run; the run's output
  // and errors go into the failure message.
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  return ReadSaved(dwg_);
}

}  // namespace zktest
