// The conversions between the host's dimensions and chains in the real host program: a drawing
// prepared here is opened in zhost, converted by the commands, and the saved drawing shows the
// chains and dimensions that came out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acadobjects/XDataRecords.h"
#include "host/db/AcDbArc.h"
#include "host/db/AcDbArcDimension.h"
#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbHandle.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbPolyline.h"
#include "host/db/AcDbRotatedDimension.h"
#include "host/db/DwgFile.h"
#include "host/win/Profile.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/PaletteDrawingRun.h"
#include "tests/support/SavedEntities.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

// True when `part` occurs anywhere in `text`. This is a substring test, so an expected count "1"
// is also found inside "10".
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Start of the count line in the command output. Tests append the expected number, as in kCount +
// "1".
const char* const kCount = "G\xC3\xBCltige Zenkora-Objekte: ";
// Output line that the Acad-to-chain command gives when the selection holds nothing it converts.
// BadInputSaysWhatItDidAndLosesNothing checks for it.
const char* const kNothingDims = "Keine konvertierbaren Bema\xC3\x9Fungen gew\xC3\xA4hlt.";
// Follows the number of dimensions left unchanged. The test that checks it puts "\n" before the
// number, so the number must begin a line.
const char* const kLeftAlone = " Bema\xC3\x9Fungen ergeben keine Ma\xC3\x9F" "kette und bleiben unver\xC3\xA4ndert.";

// A host dimension to put into the drawing.
struct Dim {
  // x1 may be greater than x2, which measures a piece from its right end.
  double x1, x2, y;  // measured from (x1, 0) to (x2, 0), dimension line at y
  const wchar_t* text = L"";
};

// What the saved drawing holds of a chain.
struct SavedChain {
  // True when the chain measures along an arc.
  bool arc = false;
  // Rounded to three decimals, so exact comparisons tolerate small float noise.
  std::vector<double> xs;          // measured points
  std::vector<double> ys;
  // One per segment, from point 1 on. Four points give three texts.
  std::vector<std::string> texts;  // user texts of the segments
  // Copies of the chain's option arrays, compared before and after a round trip.
  CStringArray strings;
  CUIntArray ints;
  CArray<double, double> reals;
};

// What it holds of a rotated dimension.
struct SavedDim {
  double x1 = 0, x2 = 0;
  std::string text;
  bool formatted = false;
  // Set when the dimension has extended data under the ZENKORA_TEMP application name.
  bool closing = false;  // carries "ZENKORA_TEMP"
  double dimtxt = 0;
};

// Wraps an ASSERT inside a void helper. On failure it returns from here only, and the calling test
// goes on with what was collected.
void ForEachEntityOf(AcDbObjectId blockId, const std::function<void(AcDbEntity*)>& fn) {
  ASSERT_TRUE(zktest::ForEachEntityOfBlock(blockId, fn));
}

class DimConversion : public ::testing::Test {
 protected:
  // Registers the chain class once per test process, so QBdim::cast and new QBdim work in this
  // process.
  static void SetUpTestSuite() {
    if (!QBdim::desc()) QBdim::rxInit();
  }

  // Each test gets a fresh module environment in its temporary directory, an empty drawing to
  // prepare, and the DimParam.ini from the build output copied into the application data folder.
  void SetUp() override {
    env_ = std::make_unique<zktest::ModuleTestEnvironment>(dir_, "dim-conversion-test.arx", true);
    UseDrawing(new AcDbDatabase(true, true));
    zktest::WriteFileBytes(appData() + "/quillbar/zenkora/DimParam.ini",
                           zktest::ReadFileBytes(std::string(ZK_BIN_DIR) + "/DimParam.ini"));
  }

  // UseDrawing(nullptr) deletes both drawings and clears the working database before the
  // environment goes away.
  void TearDown() override {
    UseDrawing(nullptr);
    env_.reset();
  }

  // The drawing to prepare (null: none); what the last run saved is forgotten.
  void UseDrawing(AcDbDatabase* db) {
    // The new drawing becomes the working one before the old one is deleted, so the working
    // database never points at a deleted drawing.
    acdbHostApplicationServices()->setWorkingDatabase(db);
    delete db_;
    delete saved_;
    saved_ = nullptr;
    db_ = db;
  }

  // The drawing the last run saved becomes the one to prepare.
  void ContinueWithSaved() {
    std::wstring error;
    // Reads out.dwg again instead of taking saved_, because UseDrawing deletes saved_.
    AcDbDatabase* db = zhost::ReadDrawingFile(zhost::FromUtf8(dir_.file("out.dwg")), error);
    ASSERT_NE(db, nullptr) << zhost::ToUtf8(error);
    UseDrawing(db);
  }

  std::string appData() const { return dir_.file("appdata"); }

  // Sets the switches of section "Convert" (the option file in use is the main INI file).
  void SetSwitches(const std::map<std::wstring, int>& switches) {
    // Writes to the main INI file, which is the option file in use, so the commands run by the
    // next Run see these switches.
    const std::wstring ini = zhost::FromUtf8(appData() + "/quillbar/zenkora/Zenkora.ini");
    for (const auto& [key, value] : switches)
      WritePrivateProfileStringW(L"Convert", key.c_str(), std::to_wstring(value).c_str(), ini.c_str());
  }

  // A null block means model space. The entity is closed after appending and must not be used by
  // the caller.
  AcDbObjectId Append(AcDbObjectId blockId, AcDbEntity* entity) {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId.isNull() ? db_->modelSpaceId() : blockId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
    block->close();
    entity->close();
    return id;
  }

  // The dimension line point shares x1 with the first point, so only y sets the line's offset. Two
  // dims with the same y lie on one dimension line.
  AcDbObjectId AddDim(const Dim& d, AcDbObjectId blockId = AcDbObjectId::kNull) {
    auto* dim = new AcDbRotatedDimension();
    dim->setDatabaseDefaults(db_);
    dim->setXLine1Point({d.x1, 0, 0});
    dim->setXLine2Point({d.x2, 0, 0});
    dim->setDimLinePoint({d.x1, d.y, 0});
    dim->setDimensionText(d.text);
    return Append(blockId, dim);
  }

  // A horizontal chain measuring the x values on y = 0, dimension line at 500.
  AcDbObjectId AddChain(const std::vector<double>& xs, AcDbObjectId blockId = AcDbObjectId::kNull,
                        const std::function<void(QBdim*)>& change = nullptr) {
    // A chain is built from its first two points; the others are added in order. Each segment's
    // text is then refreshed and placed before `change` runs, so the change sees the texts as
    // made.
    auto* chain = new QBdim({xs[0], 0, 0}, {xs[1], 0, 0}, {xs[0], 500, 0}, DIMTYPE_HORIZONTAL, nullptr,
                            AcDbObjectId(), 0, nullptr);
    for (size_t k = 2; k < xs.size(); ++k) chain->AddPointInput({xs[k], 0, 0}, 0);
    for (int k = 1; k < chain->GetExtensions(); ++k) {
      chain->RefreshDimText(k);
      chain->PlaceText(k);
    }
    if (change) change(chain);
    return Append(blockId, chain);
  }

  AcDbObjectId AddBlock(const wchar_t* name) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db_->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord;
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }

  // Builds a script token that picks the entity by its handle, as "#" followed by the handle text.
  static std::string Pick(AcDbObjectId id) { return "#" + zhost::ToUtf8(id.handle().text()); }

  // Saves the prepared drawing, runs zhost on it (the palette opened first) and reads what it saved.
  zktest::ZhostResult Run(const std::vector<std::string>& script) {
    // Writes db_ to in.dwg, runs the script on it with the palette open, and loads out.dwg into
    // saved_. The previous saved_ is deleted first. A failed read leaves saved_ null, so the Saved
    // helpers return empty.
    const std::string out = dir_.file("out.dwg");
    const zktest::ZhostResult run =
        zktest::RunPaletteScriptOnDrawing(db_, dir_.path(), dir_.file("in.dwg"), out, script);
    delete saved_;
    std::wstring error;
    saved_ = zhost::ReadDrawingFile(zhost::FromUtf8(out), error);
    EXPECT_NE(saved_, nullptr) << zhost::ToUtf8(error);
    return run;
  }

  // The saved drawing's block of this name; model space for "".
  AcDbObjectId SavedBlock(const wchar_t* name) {
    // Before any run there is nothing saved, so callers get empty lists.
    if (!saved_) return AcDbObjectId::kNull;
    if (!*name) return saved_->modelSpaceId();
    AcDbBlockTable* table = nullptr;
    AcDbObjectId id;
    if (saved_->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
  }

  std::vector<SavedChain> SavedChains(const wchar_t* block = L"") {
    std::vector<SavedChain> chains;
    const AcDbObjectId id = SavedBlock(block);
    if (id.isNull()) return chains;
    ForEachEntityOf(id, [&](AcDbEntity* entity) {
      QBdim* chain = QBdim::cast(entity);
      if (!chain) return;
      SavedChain c;
      c.arc = chain->IsDimArc();
      for (int k = 0; k < chain->GetExtensions(); ++k) {
        // Rounding to three decimals turns a value such as 999.9999997 into 1000, so vectors can
        // be compared exactly.
        c.xs.push_back(std::round(chain->GetPointInput(k).x * 1000) / 1000);
        c.ys.push_back(std::round(chain->GetPointInput(k).y * 1000) / 1000);
      }
      for (int k = 1; k < chain->GetExtensions(); ++k) c.texts.push_back(zhost::ToUtf8(chain->GetUserText(k).GetString()));
      c.strings.Copy(chain->arrayString);
      c.ints.Copy(chain->arrayInt);
      c.reals.Copy(chain->arrayDouble);
      chains.push_back(std::move(c));
    });
    return chains;
  }

  std::vector<SavedDim> SavedDims(const wchar_t* block = L"") {
    std::vector<SavedDim> dims;
    const AcDbObjectId id = SavedBlock(block);
    if (id.isNull()) return dims;
    ForEachEntityOf(id, [&](AcDbEntity* entity) {
      AcDbRotatedDimension* dim = AcDbRotatedDimension::cast(entity);
      if (!dim) return;
      SavedDim d;
      d.x1 = std::round(dim->xLine1Point().x * 1000) / 1000;
      d.x2 = std::round(dim->xLine2Point().x * 1000) / 1000;
      d.text = zhost::ToUtf8(dim->dimensionTextConst());
      d.formatted = IsZenkoraObject(dim);
      // The extended data comes back as a resbuf chain that must be released. Only its presence is
      // recorded.
      resbuf* temp = dim->xData(L"ZENKORA_TEMP");
      d.closing = temp != nullptr;
      acutRelRb(temp);
      d.dimtxt = dim->dimVarReal(L"DIMTXT");
      dims.push_back(d);
    });
    return dims;
  }

  zktest::TempDir dir_;
  std::unique_ptr<zktest::ModuleTestEnvironment> env_;
  AcDbDatabase* db_ = nullptr;
  AcDbDatabase* saved_ = nullptr;
};

// Pieces on one dimension line join into a single chain whatever their order or direction. A
// dimension on another line becomes its own chain.
TEST_F(DimConversion, RunsOnOneDimensionLineJoinInAnyOrder) {
  struct Case {
    const char* name;
    std::vector<Dim> dims;
    std::vector<std::vector<double>> chains;  // measured points of each chain, in drawing order
  };
  // In the first case, the three pieces at y = -500 join into 0, 1000, 2500, 3000, and the one at
  // -900 stays separate. The second case measures a piece backwards.
  const std::vector<Case> cases = {
      {"last piece first, then the rest; one dimension on another line",
       {{2500, 3000, -500}, {0, 1000, -500}, {1000, 2500, -500}, {0, 3000, -900}},
       {{0, 1000, 2500, 3000}, {0, 3000}}},
      {"a piece measured from its right end",
       {{1000, 0, -500}, {2500, 3000, -500}, {1000, 2500, -500}},
       {{0, 1000, 2500, 3000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseDrawing(new AcDbDatabase(true, true));
    for (const Dim& d : c.dims) AddDim(d);
    const zktest::ZhostResult run = Run({"QTRV_Acad2Zenkora", "ALL", ""});
    EXPECT_TRUE(Contains(run.out, kCount + std::to_string(c.chains.size()))) << run.out;
    const std::vector<SavedChain> chains = SavedChains();
    ASSERT_EQ(chains.size(), c.chains.size()) << run.out;
    for (size_t k = 0; k < chains.size(); ++k) {
      std::vector<double> xs = chains[k].xs;
      // Each chain's points are sorted before comparing, since the order of its input points is
      // not checked. The chains themselves must come in drawing order.
      std::sort(xs.begin(), xs.end());
      EXPECT_EQ(xs, c.chains[k]) << k;
    }
    // Every dimension went into a chain.
    EXPECT_TRUE(SavedDims().empty());
  }
}

// A zero-length dimension with text joins the run without adding a point. One without text is not
// taken. A zero-length one with text and no neighbour makes no chain and is kept.
TEST_F(DimConversion, DimensionsOfNoLengthAreDroppedOrJoinWithoutAPoint) {
  AddDim({0, 1000, -500});
  AddDim({1000, 1000, -500, L"x"});  // joins the run, adds no point
  AddDim({1000, 2000, -500});
  AddDim({5000, 5000, -500});        // no length, no text: not taken at all
  AddDim({7000, 7000, -900, L"y"});  // a text but no second point: no chain, kept
  const zktest::ZhostResult run = Run({"QTRV_Acad2Zenkora", "ALL", ""});
  // Only the dimension at 7000 counts as left unchanged. The one at 5000 was never taken.
  EXPECT_TRUE(Contains(run.out, std::string("\n1") + kLeftAlone)) << run.out;
  EXPECT_TRUE(Contains(run.out, std::string(kCount) + "1")) << run.out;
  const std::vector<SavedChain> chains = SavedChains();
  ASSERT_EQ(chains.size(), 1u);
  std::vector<double> xs = chains[0].xs;
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<double>{0, 1000, 2000}));
  // The two that made no chain are still there, untouched.
  const std::vector<SavedDim> dims = SavedDims();
  ASSERT_EQ(dims.size(), 2u);
  // Relies on the kept dimensions being saved in the order they were added.
  EXPECT_EQ(dims[0].x1, 5000);
  EXPECT_EQ(dims[1].text, "y");
}

// Each case goes chain to dimensions and back to a chain, and the points, texts and the three
// option arrays must survive the round trip.
TEST_F(DimConversion, ChainToDimensionsAndBackKeepsPointsTextsAndOptions) {
  struct Case {
    const char* name;
    std::function<void(QBdim*)> change;
    // Three segments give three host dimensions. A longer last extension line adds a fourth,
    // closing dimension of no length.
    size_t dimensions;  // host dimensions made of the four-point chain
    bool closing;       // the last one is the closing dimension of no length
  };
  const std::vector<Case> cases = {
      {"equal extension lines", [](QBdim* c) { c->SetUserText(2, L"12^5"); }, 3, false},
      {"the last extension line longer",
       [](QBdim* c) {
         c->SetUserText(2, L"12^5");
         c->SetPointExt1(3, c->GetPointInput(3) + AcGeVector3d(0, 200, 0), 0);
       },
       4, true},
  };
  // Written once before the cases, so the switch stays on for both cases.
  SetSwitches({{L"AcadKeepText", 1}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseDrawing(new AcDbDatabase(true, true));
    AddChain({0, 1000, 2500, 3000}, AcDbObjectId::kNull, c.change);
    // The chain as the host program keeps it, then as host dimensions, then as a chain again.
    Run({});
    const std::vector<SavedChain> before = SavedChains();
    ASSERT_EQ(before.size(), 1u);
    ContinueWithSaved();
    const zktest::ZhostResult there = Run({"QTRV_Zenkora2Acad", "ALL", ""});
    EXPECT_TRUE(Contains(there.out, std::string(kCount) + "1")) << there.out;
    ASSERT_TRUE(SavedChains().empty()) << there.out;
    const std::vector<SavedDim> dims = SavedDims();
    ASSERT_EQ(dims.size(), c.dimensions) << there.out;
    for (const SavedDim& d : dims) EXPECT_TRUE(d.formatted);
    // The two-part user text stands stacked on the host dimension.
    EXPECT_EQ(dims[1].text, "\\A1;12{\\H0.7x;\\S5^;}");
    EXPECT_EQ(dims.back().closing, c.closing);
    if (c.closing) {
      EXPECT_EQ(dims.back().text, " ");
    }

    ContinueWithSaved();
    const zktest::ZhostResult back = Run({"QTRV_Acad2Zenkora", "ALL", ""});
    EXPECT_TRUE(Contains(back.out, std::string(kCount) + "1")) << back.out;
    const std::vector<SavedChain> after = SavedChains();
    ASSERT_EQ(after.size(), 1u) << back.out;
    EXPECT_TRUE(SavedDims().empty());
    // Points and segment texts must match exactly, and the reals within 1e-9.
    EXPECT_EQ(after[0].xs, before[0].xs);
    EXPECT_EQ(after[0].texts, before[0].texts);
    ASSERT_EQ(after[0].texts.size(), 3u);
    EXPECT_EQ(after[0].texts[1], "12^5");
    ASSERT_EQ(after[0].ints.GetSize(), before[0].ints.GetSize());
    for (INT_PTR k = 0; k < before[0].ints.GetSize(); ++k) EXPECT_EQ(after[0].ints[k], before[0].ints[k]) << "int " << k;
    ASSERT_EQ(after[0].reals.GetSize(), before[0].reals.GetSize());
    for (INT_PTR k = 0; k < before[0].reals.GetSize(); ++k)
      EXPECT_NEAR(after[0].reals[k], before[0].reals[k], 1e-9) << "real " << k;
    ASSERT_EQ(after[0].strings.GetSize(), before[0].strings.GetSize());
    for (INT_PTR k = 0; k < before[0].strings.GetSize(); ++k)
      EXPECT_EQ(zhost::ToUtf8(after[0].strings[k].GetString()), zhost::ToUtf8(before[0].strings[k].GetString()))
          << "string " << k;
  }
}

TEST_F(DimConversion, ArcDimensionsOnAnArcOrAPolylineArcBecomeAnArcChainAndBack) {
  const double r = 1000.0;
  // Point at 45 degrees on the quarter circle, where the two arc dimensions meet.
  const AcGePoint3d middle(r * std::cos(M_PI / 4), r * std::sin(M_PI / 4), 0);
  struct Case {
    const char* name;
    bool polyline;  // the arc is a segment of a polyline: a new arc is made for the chain
  };
  for (const Case& c : {Case{"an arc", false}, Case{"a polyline's arc segment", true}}) {
    SCOPED_TRACE(c.name);
    UseDrawing(new AcDbDatabase(true, true));
    if (c.polyline) {
      auto* pline = new AcDbPolyline();
      // A bulge of tan(pi/8) makes this segment a 90 degree counterclockwise arc from (r, 0) to
      // (0, r), the same quarter circle as the plain arc case.
      pline->addVertexAt(0, AcGePoint2d(r, 0), std::tan(M_PI / 8));
      pline->addVertexAt(1, AcGePoint2d(0, r));
      Append(AcDbObjectId::kNull, pline);
    } else {
      Append(AcDbObjectId::kNull, new AcDbArc({0, 0, 0}, r, 0.0, M_PI / 2));
    }
    // The two halves, the second one first.
    Append(AcDbObjectId::kNull, new AcDbArcDimension({0, 0, 0}, middle, {0, r, 0}, {-300, 1300, 0}));
    Append(AcDbObjectId::kNull, new AcDbArcDimension({0, 0, 0}, {r, 0, 0}, middle, {1300, 300, 0}));
    const zktest::ZhostResult there = Run({"QTRV_Acad2Zenkora", "ALL", ""});
    EXPECT_TRUE(Contains(there.out, std::string(kCount) + "1")) << there.out;
    const std::vector<SavedChain> chains = SavedChains();
    ASSERT_EQ(chains.size(), 1u) << there.out;
    EXPECT_TRUE(chains[0].arc);
    // Three points: start, the shared middle and end.
    EXPECT_EQ(chains[0].xs.size(), 3u);
    int arcs = 0;
    // Exactly one arc in model space: the drawn arc in one case, and in the other the arc made for
    // the polyline's segment.
    ForEachEntityOf(SavedBlock(L""), [&](AcDbEntity* e) { arcs += AcDbArc::cast(e) ? 1 : 0; });
    EXPECT_EQ(arcs, 1);

    ContinueWithSaved();
    const zktest::ZhostResult back = Run({"QTRV_Zenkora2Acad", "ALL", ""});
    EXPECT_TRUE(Contains(back.out, std::string(kCount) + "1")) << back.out;
    int arcDims = 0;
    ForEachEntityOf(SavedBlock(L""), [&](AcDbEntity* e) { arcDims += AcDbArcDimension::cast(e) ? 1 : 0; });
    // Converting back gives two arc dimensions again, one per segment.
    EXPECT_EQ(arcDims, 2) << back.out;
  }
}

TEST_F(DimConversion, AChainInsideABlockDefinitionIsConvertedThereAndBack) {
  // ReadBlocks is set so that picking a reference converts the chain inside its definition.
  SetSwitches({{L"ReadBlocks", 1}});
  const AcDbObjectId block = AddBlock(L"PLAN");
  AddChain({0, 1000, 2500}, block);
  auto* reference = new AcDbBlockReference({0, 0, 0}, block);
  // A uniform scale of 2, from which the text height inside the block is checked.
  reference->setScaleFactors(AcGeScale3d(2.0, 2.0, 2.0));
  const std::string insert = Pick(Append(AcDbObjectId::kNull, reference));
  // The same chain in model space, for the text height of a chain outside a block.
  const std::string outside = Pick(AddChain({0, 1000, 2500}));
  // Converts the chain in the block, reached through its reference, and the one in model space.
  // The count is therefore 2.
  const zktest::ZhostResult there = Run({"QTRV_Zenkora2Acad", insert, outside, ""});
  EXPECT_TRUE(Contains(there.out, std::string(kCount) + "2")) << there.out;
  EXPECT_TRUE(SavedChains(L"PLAN").empty());
  const std::vector<SavedDim> dims = SavedDims(L"PLAN");
  ASSERT_EQ(dims.size(), 2u) << there.out;
  const std::vector<SavedDim> plain = SavedDims();
  ASSERT_EQ(plain.size(), 2u) << there.out;
  // The texts in the block are scaled by the reference's x scale.
  EXPECT_GT(plain[0].dimtxt, 0.0);
  // Each dimension in the block gets twice the outside text height, matching the reference's x
  // scale of 2.
  for (const SavedDim& d : dims) EXPECT_DOUBLE_EQ(d.dimtxt, 2.0 * plain[0].dimtxt);

  ContinueWithSaved();
  // Only the reference is picked, so the two model-space dimensions from the first run must stay
  // as they are.
  const zktest::ZhostResult back = Run({"QTRV_Acad2Zenkora", insert, ""});
  EXPECT_TRUE(Contains(back.out, std::string(kCount) + "1")) << back.out;
  const std::vector<SavedChain> chains = SavedChains(L"PLAN");
  // Picking the reference converts inside its definition only.
  EXPECT_EQ(SavedDims().size(), 2u);
  ASSERT_EQ(chains.size(), 1u) << back.out;
  EXPECT_EQ(chains[0].xs, (std::vector<double>{0, 1000, 2500}));
  EXPECT_TRUE(SavedDims(L"PLAN").empty());
}

TEST_F(DimConversion, BadInputSaysWhatItDidAndLosesNothing) {
  // Nothing convertible: a line only.
  Append(AcDbObjectId::kNull, new AcDbLine({0, 0, 0}, {1000, 0, 0}));
  zktest::ZhostResult run = Run({"QTRV_Acad2Zenkora", "ALL", ""});
  EXPECT_TRUE(Contains(run.out, kNothingDims)) << run.out;
  EXPECT_TRUE(Contains(run.out, std::string(kCount) + "0")) << run.out;
  // Runs again on the same prepared drawing, which still holds only the line, this time in the
  // chain-to-dimension direction.
  run = Run({"QTRV_Zenkora2Acad", "ALL", ""});
  EXPECT_TRUE(Contains(run.out, "Keine konvertierbaren Zenkora-Objekte gew\xC3\xA4hlt.")) << run.out;

  // A dimension whose style was erased and one with an override of the wrong kind still join.
  UseDrawing(new AcDbDatabase(true, true));
  AcDbDimStyleTable* table = nullptr;
  ASSERT_EQ(db_->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* style = new AcDbDimStyleTableRecord;
  style->setName(L"Gone");
  AcDbObjectId styleId;
  ASSERT_EQ(table->add(styleId, style), Acad::eOk);
  style->close();
  table->close();
  const AcDbObjectId first = AddDim({0, 1000, -500});
  AcDbRotatedDimension* dim = nullptr;
  ASSERT_EQ(acdbOpenObject(dim, first, AcDb::kForWrite), Acad::eOk);
  // The style is assigned here and erased only after the second dimension is made, so the saved
  // drawing has a dimension whose style was erased.
  dim->setDimensionStyle(styleId);
  dim->close();
  const AcDbObjectId second = AddDim({1000, 2000, -500});
  ASSERT_EQ(acdbOpenObject(dim, second, AcDb::kForWrite), Acad::eOk);
  // DIMPOST gets an int and DIMDEC a string, the wrong kind of override for each, and the
  // dimension must still join.
  dim->setDimVar(L"DIMPOST", zhost::DimVarValue::Int(3));
  dim->setDimVar(L"DIMDEC", zhost::DimVarValue::String(L"two"));
  dim->close();
  AcDbDimStyleTableRecord* gone = nullptr;
  ASSERT_EQ(acdbOpenObject(gone, styleId, AcDb::kForWrite), Acad::eOk);
  gone->erase();
  gone->close();
  run = Run({"QTRV_Acad2Zenkora", "ALL", ""});
  EXPECT_TRUE(Contains(run.out, std::string(kCount) + "1")) << run.out;
  const std::vector<SavedChain> chains = SavedChains();
  ASSERT_EQ(chains.size(), 1u) << run.out;
  // Both odd dimensions joined into one chain from 0 to 2000.
  EXPECT_EQ(chains[0].xs, (std::vector<double>{0, 1000, 2000}));
}

TEST_F(DimConversion, ProxiesAreListedAndLeftAlone) {
  // Chains saved while the module is away stay proxies in a session that loads it later.
  AddChain({0, 1000});
  const std::string in = dir_.file("in.dwg");
  std::wstring error;
  ASSERT_EQ(zhost::WriteDrawingFile(db_, zhost::FromUtf8(in), error), Acad::eOk);
  // The host program opens the drawing without modules, so the chain stays a proxy. The script
  // then loads the module and runs the proxy listing command on everything.
  const zktest::ZhostResult run = zktest::RunZhost(
      {"--appdata", appData(), "--no-modules", "--open", in,
       zktest::WriteScript(dir_.file("run.scr"), {"ARXLOAD", ZK_BIN_DIR "/Korvex.arx", "QTRV_ProxyAcad2Zenkora", "ALL", ""})});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, std::string(kCount) + "1")) << run.out;
  // The listing names the proxy's DXF name, its class and the proxy entity class on one line.
  EXPECT_TRUE(Contains(run.out, " DXF:QTRV_ZENKORA Class:QBdim Name:AcDbProxyEntity ")) << run.out;
}

}  // namespace
