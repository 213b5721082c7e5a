// Copying through deep clones in real zhost runs with the add-on loaded: COPYCLIP/PASTECLIP between
// drawings (into one that lacks the layer and the text style), a chain on the clipboard, a block
// made of a chain and inserted rotated, EXPLODE of an insert, INSERT scale checks, external
// references to good, missing and damaged files, the layout commands, and UNDO after each command.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbRegAppTable.h"
#include "host/db/AcDbText.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/db/DwgFile.h"
#include "host/rx/AcRxClass.h"
#include "host/win/TextConv.h"
#include "tests/support/EzdxfReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the command with that echo printed, up to the next command prompt (the n-th such command).
std::string Section(const std::string& out, const std::string& commandEcho, int nth = 1) {
  size_t start = 0;
  for (int i = 0; i < nth; ++i) {
    start = out.find("Command: " + commandEcho + "\n", i == 0 ? 0 : start + 1);
    if (start == std::string::npos) return "";
  }
  size_t end = out.find("Command: ", start + 9);
  return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A zhost run with the add-on (Korvex.arx of the build); options go before the script.
zktest::ZhostResult RunWithAddOn(const zktest::TempDir& dir, const std::string& name, const std::vector<std::string>& lines,
                        std::vector<std::string> options = {}) {
  std::vector<std::string> args = {"--appdata", dir.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(zktest::WriteScript(dir.file(name), lines));
  return zktest::RunZhost(args);
}

// A drawing file with layer "Walls" (red), text style "Plan", a text in that style and a line
// on that layer with extended data of "ZENKORA_PLAN"; the line's start (-10,-50) is the
// lower-left corner of everything in it.
void WriteSourceDrawing(const std::string& path) {
  AcDbDatabase db(true, true);
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  AcDbLayerTableRecord* walls = new AcDbLayerTableRecord;
  walls->setName(L"Walls");
  AcCmColor red;
  red.setColorIndex(1);
  walls->setColor(red);
  AcDbObjectId wallsId;
  ASSERT_EQ(layers->add(wallsId, walls), Acad::eOk);
  walls->close();
  layers->close();
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db.getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  AcDbTextStyleTableRecord* plan = new AcDbTextStyleTableRecord;
  plan->setName(L"Plan");
  plan->setFileName(L"isocp.shx");
  plan->setXScale(0.8);
  AcDbObjectId planId;
  ASSERT_EQ(styles->add(planId, plan), Acad::eOk);
  AcDbRegAppTable* apps = nullptr;
  ASSERT_EQ(db.getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
  AcDbRegAppTableRecord* app = new AcDbRegAppTableRecord;
  app->setName(L"ZENKORA_PLAN");
  ASSERT_EQ(apps->add(app), Acad::eOk);
  app->close();
  apps->close();
  plan->close();
  styles->close();
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbText* text = new AcDbText(AcGePoint3d(0, -30, 0), L"Ground floor", planId, 2.5);
  text->setLayer(wallsId);
  ASSERT_EQ(space->appendAcDbEntity(text), Acad::eOk);
  text->close();
  AcDbLine* line = new AcDbLine(AcGePoint3d(-10, -50, 0), AcGePoint3d(40, -50, 0));
  line->setLayer(wallsId);
  resbuf* xdata = acutBuildList(1001, L"ZENKORA_PLAN", 1000, L"outer wall", 0);
  EXPECT_EQ(line->setXData(xdata), Acad::eOk);
  acutRelRb(xdata);
  ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
  line->close();
  space->close();
  std::wstring error;
  ASSERT_EQ(zhost::WriteDrawingFile(&db, zhost::FromUtf8(path), error), Acad::eOk) << zhost::ToUtf8(error);
}

struct SavedEntity {
  std::wstring cls, layer, style;
  bool hasXData = false;
};

// The model-space entities of a saved drawing: class, layer, text style (of texts) and whether
// they carry extended data.
std::vector<SavedEntity> SavedEntities(const std::string& path, std::wstring* styleFont = nullptr) {
  std::vector<SavedEntity> found;
  std::wstring error;
  std::unique_ptr<AcDbDatabase> db(zhost::ReadDrawingFile(zhost::FromUtf8(path), error));
  if (!db) return found;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return found;
  for (AcDbObjectId id : space->entityIds()) {
    AcDbEntity* e = nullptr;
    if (id.isErased() || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    SavedEntity s;
    s.cls = e->isA()->name();
    s.layer = e->layer();
    resbuf* xdata = e->xData();
    s.hasXData = xdata != nullptr;
    acutRelRb(xdata);
    if (auto* text = AcDbText::cast(e)) {
      AcDbTextStyleTableRecord* style = nullptr;
      if (acdbOpenObject(style, text->textStyle(), AcDb::kForRead) == Acad::eOk) {
        s.style = style->nameString();
        const ACHAR* font = L"";
        style->fileName(font);
        if (styleFont) *styleFont = font;
        style->close();
      }
    }
    found.push_back(s);
    e->close();
  }
  space->close();
  return found;
}

// A chain of three measured points (0,0), (10,0), (25,0) with its dimension line at y 5.
const std::vector<std::string> kChain = {"QTRV_Hdim", "0,0", "10,0", "5,5", "25,0", ""};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A point as LIST shows it.
std::string XY(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "X=%10.4f  Y=%10.4f", x, y);
  return text;
}

// The story: a drawing with a text in style "Plan" and a line on layer "Walls", plus a dimension,
// goes through the clipboard into a new drawing that has neither layer nor style; they come
// across, the dimension with a picture block of its own, and everything lands moved from the
// lower-left corner (-10,-50) to (100,100). The DXF of the result passes ezdxf's audit.
TEST(ClipboardBlockXref, CopyClipPasteClipCarriesLayersAndStylesIntoAnotherDrawing) {
  zktest::TempDir dir;
  const std::string source = dir.file("source.dwg"), target = dir.file("target.dwg");
  WriteSourceDrawing(source);
  auto run = RunWithAddOn(dir, "paste.scr",
                          {"DIMLINEAR", "-10,-50", "40,-50", "15,-40", "COPYCLIP", "ALL", "", "NEW", "PASTECLIP",
                           "100,100", "LIST", "ALL", ""},
                          {"--open", source, "--save", target, "--dxf", dir.file("target.dxf")});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(Has(run.out, "3 objects copied to the clipboard.")) << run.out;
  EXPECT_TRUE(Has(run.out, "3 objects pasted.")) << run.out;
  std::string list = Section(run.out, "LIST");
  EXPECT_TRUE(Has(list, "from point, " + XY(100, 100))) << list;
  EXPECT_TRUE(Has(list, "to point, " + XY(150, 100))) << list;

  std::wstring font;
  std::vector<SavedEntity> saved = SavedEntities(target, &font);
  ASSERT_EQ(saved.size(), 3u) << run.out;
  EXPECT_EQ(saved[0].layer, L"Walls");
  EXPECT_EQ(saved[1].layer, L"Walls");
  EXPECT_EQ(saved[0].style, L"Plan");
  EXPECT_EQ(font, L"isocp.shx");
  EXPECT_TRUE(saved[1].hasXData);

  zktest::EzdxfReport dxf = zktest::ReadWithEzdxf(dir.file("target.dxf"));
  if (zktest::EzdxfPython().empty()) GTEST_SKIP() << "python3-ezdxf is not installed";
  ASSERT_TRUE(dxf.ok) << dxf.errors;
  EXPECT_TRUE(dxf.has(R"({"audit_errors": []})")) << dxf.output;
  EXPECT_FALSE(dxf.find({R"("layer": "Walls")", R"("color": 1)"}).empty()) << dxf.output;
  EXPECT_FALSE(dxf.find({R"("entity": "DIMENSION")", R"("in": "Model")"}).empty()) << dxf.output;
  EXPECT_FALSE(dxf.find({R"("entity": "LINE")", R"("ZENKORA_PLAN": [[1001, "ZENKORA_PLAN"], [1000, "outer wall"]])"}).empty()) << dxf.output;
}

// The texts of the entities in a DXF report, in order ("" for a report without any).
std::vector<std::string> Texts(const zktest::EzdxfReport& report) {
  std::vector<std::string> texts;
  for (const std::string& line : report.lines) {
    size_t at = line.find(R"("text": )");
    if (line.find(R"("entity": )") != std::string::npos && at != std::string::npos)
      texts.push_back(line.substr(at, line.find(", \"", at) - at));
  }
  return texts;
}

// COPYCLIP of a chain writes it to the clipboard drawing with its layer and all its data: opened
// with the add-on, the clipboard's chain draws the same texts as the one copied.
TEST(ClipboardBlockXref, CopyClipKeepsAChainWithAllItsData) {
  zktest::TempDir dir;
  auto run = RunWithAddOn(dir, "copy.scr", Join(kChain, {"COPYCLIP", "ALL", ""}), {"--dxf", dir.file("source.dxf")});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(Has(run.out, "1 object copied to the clipboard.")) << run.out;
  auto clip = RunWithAddOn(dir, "list.scr", {"LIST", "ALL", ""},
                           {"--open", dir.file("appdata/Clipboard.dwg"), "--dxf", dir.file("clip.dxf")});
  ASSERT_EQ(clip.exitCode, 0) << clip.err << clip.out;
  EXPECT_TRUE(Has(Section(clip.out, "LIST"), "QTRV_ZENKORA Layer: \"DIM_1_100\"")) << clip.out;
  if (zktest::EzdxfPython().empty()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::vector<std::string> copied = Texts(zktest::ReadWithEzdxf(dir.file("clip.dxf")));
  EXPECT_FALSE(copied.empty());
  EXPECT_EQ(copied, Texts(zktest::ReadWithEzdxf(dir.file("source.dxf"))));
}

// A block made of a line and a chain leaves model space empty; inserted at (100,0) turned by 90
// degrees it is one INSERT of the block in the DXF (clean audit) whose block holds the line and
// the chain's pieces. EXPLODE of a rotated insert of a line puts the line back, turned about the
// insertion point.
TEST(ClipboardBlockXref, BlockOfAChainInsertedRotatedAndExploded) {
  zktest::TempDir dir;
  const std::vector<std::string> make =
      Join(Join({"LINE", "0,-10", "25,-10", ""}, kChain),
           {"BLOCK", "Wall chain", "0,0", "ALL", "", "LIST", "ALL", "", "INSERT", "Wall chain", "100,0", "1", "", "90"});
  auto inserted = RunWithAddOn(dir, "insert.scr", make, {"--dxf", dir.file("insert.dxf")});
  ASSERT_EQ(inserted.exitCode, 0) << inserted.err << inserted.out;
  EXPECT_TRUE(Has(inserted.out, "Block \"Wall chain\" made of 2 objects.")) << inserted.out;
  EXPECT_FALSE(Has(Section(inserted.out, "LIST"), "Handle")) << "the objects left the drawing";

  auto exploded = RunWithAddOn(dir, "explode.scr",
                               {"LINE", "5,-10", "25,-10", "", "BLOCK", "Wall", "0,0", "ALL", "", "INSERT", "Wall",
                                "100,0", "1", "", "90", "EXPLODE", "110,10", "", "LIST", "ALL", ""});
  ASSERT_EQ(exploded.exitCode, 0) << exploded.err << exploded.out;
  std::string list = Section(exploded.out, "LIST");
  EXPECT_TRUE(Has(list, "from point, " + XY(110, 5))) << list;
  EXPECT_TRUE(Has(list, "to point, " + XY(110, 25))) << list;
  EXPECT_FALSE(Has(list, "Block Name")) << list;

  zktest::EzdxfReport dxf = zktest::ReadWithEzdxf(dir.file("insert.dxf"));
  if (zktest::EzdxfPython().empty()) GTEST_SKIP() << "python3-ezdxf is not installed";
  ASSERT_TRUE(dxf.ok) << dxf.errors;
  EXPECT_TRUE(dxf.has(R"({"audit_errors": []})")) << dxf.output;
  EXPECT_FALSE(dxf.find({R"("entity": "INSERT")", R"("block": "Wall chain")", R"("in": "Model")"}).empty()) << dxf.output;
  std::string block = dxf.find({R"("block": "Wall chain")", R"("counts")"});
  EXPECT_TRUE(Has(block, R"("LINE": )")) << dxf.output;
  EXPECT_TRUE(Has(block, R"("TEXT": )")) << "the chain's texts: " << dxf.output;
}

// A block and a scaled, rotated insert written to DXF come back from it: the insert lists with
// its block, scale and rotation, and explodes into the block's entities in place.
TEST(ClipboardBlockXref, BlocksAndInsertsComeBackFromTheirDxf) {
  zktest::TempDir dir;
  auto write = RunWithAddOn(dir, "write.scr",
                            {"LINE", "5,-10", "25,-10", "", "CIRCLE", "0,0", "3", "BLOCK", "Wall", "0,0", "ALL", "",
                             "INSERT", "Wall", "100,0", "2", "", "90"},
                            {"--dxf", dir.file("wall.dxf")});
  ASSERT_EQ(write.exitCode, 0) << write.err << write.out;
  auto read = RunWithAddOn(dir, "read.scr", {"LIST", "ALL", "", "EXPLODE", "ALL", "", "LIST", "ALL", ""},
                           {"--open", dir.file("wall.dxf")});
  ASSERT_EQ(read.exitCode, 0) << read.err << read.out;
  std::string insert = Section(read.out, "LIST", 1), parts = Section(read.out, "LIST", 2);
  EXPECT_TRUE(Has(insert, "Block Name: \"Wall\"")) << insert;
  EXPECT_TRUE(Has(insert, "rotation angle: 90.0000")) << insert;
  EXPECT_TRUE(Has(insert, "X scale factor: 2.0000")) << insert;
  EXPECT_TRUE(Has(parts, "from point, " + XY(120, 10))) << parts;
  EXPECT_TRUE(Has(parts, "to point, " + XY(120, 50))) << parts;
  EXPECT_TRUE(Has(parts, "center point, " + XY(100, 0))) << parts;
  EXPECT_TRUE(Has(parts, "radius     6.0000")) << parts;
}

// INSERT refuses a zero scale and asks again; a non-uniform scale is taken, and when the block
// holds a circle EXPLODE leaves that insert whole with a message.
TEST(ClipboardBlockXref, InsertRefusesZeroScaleAndExplodeKeepsANonUniformCircleWhole) {
  zktest::TempDir dir;
  auto run = RunWithAddOn(dir, "scale.scr",
                 {"CIRCLE", "0,0", "5", "BLOCK", "Round", "0,0", "ALL", "",
                  "INSERT", "Round", "50,0", "0", "2", "3", "0",
                  "EXPLODE", "50,15", "", "LIST", "ALL", ""},
                 {"--save", dir.file("scale.dwg")});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  std::string insert = Section(run.out, "INSERT");
  EXPECT_TRUE(Has(insert, "Value must be nonzero.")) << insert;
  EXPECT_TRUE(Has(insert, "cannot be scaled non-uniformly")) << insert;
  EXPECT_TRUE(Has(Section(run.out, "EXPLODE"), "was not exploded")) << run.out;
  std::string list = Section(run.out, "LIST");
  EXPECT_TRUE(Has(list, "Block Name:")) << list;
  EXPECT_TRUE(Has(list, "X scale factor: 2.0000")) << list;
  EXPECT_TRUE(Has(list, "Y scale factor: 3.0000")) << list;
  ASSERT_EQ(SavedEntities(dir.file("scale.dwg")).size(), 1u);
}

// XATTACH of a missing and of a damaged file says so and adds nothing; a good file is drawn as
// a block with its layers named "<xref>|<name>"; XREF Reload of a file that became damaged keeps
// what the reference showed; BIND makes it an ordinary block with "<xref>$0$<name>" layers.
TEST(ClipboardBlockXref, ExternalReferencesToGoodMissingAndDamagedFiles) {
  zktest::TempDir dir;
  const std::string good = dir.file("walls.dwg"), damaged = dir.file("broken.dwg");
  WriteSourceDrawing(good);
  {
    std::ofstream bad(damaged, std::ios::binary);
    bad << "this is not a drawing";
  }
  auto first = RunWithAddOn(dir, "attach.scr",
                   {"XATTACH", dir.file("missing.dwg"), "XATTACH", damaged, "LIST", "ALL", "",
                    "XATTACH", good, "0,0", "1", "0", "XREF", "?"},
                   {"--save", dir.file("host.dwg"), "--dxf", dir.file("host.dxf")});
  ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
  EXPECT_TRUE(Has(Section(first.out, "XATTACH", 1), "Cannot attach")) << first.out;
  EXPECT_TRUE(Has(Section(first.out, "XATTACH", 2), "Cannot attach")) << first.out;
  EXPECT_FALSE(Has(Section(first.out, "LIST"), "Handle")) << "nothing was added";
  EXPECT_TRUE(Has(first.out, "walls  \"" + good + "\"  2 object(s), 1 reference(s)")) << first.out;

  // The file becomes damaged; reloading keeps the two objects; BIND then renames the layers.
  {
    std::ofstream bad(good, std::ios::binary | std::ios::trunc);
    bad << "damaged";
  }
  auto second = RunWithAddOn(dir, "reload.scr", {"XREF", "Reload", "walls", "XREF", "?", "BIND", "walls", "-LAYER", "?", ""},
                    {"--open", dir.file("host.dwg")});
  ASSERT_EQ(second.exitCode, 0) << second.err << second.out;
  EXPECT_TRUE(Has(Section(second.out, "XREF", 1), "Cannot reload")) << second.out;
  EXPECT_TRUE(Has(Section(second.out, "XREF", 2), "2 object(s), 1 reference(s)")) << second.out;
  EXPECT_TRUE(Has(Section(second.out, "BIND"), "is bound")) << second.out;
  EXPECT_TRUE(Has(Section(second.out, "-LAYER"), "walls$0$Walls")) << second.out;

  // Detaching (the saved drawing still has the reference) leaves nothing of it.
  auto third = RunWithAddOn(dir, "detach.scr", {"XREF", "Detach", "walls", "LIST", "ALL", "", "XREF", "?"},
                            {"--open", dir.file("host.dwg")});
  ASSERT_EQ(third.exitCode, 0) << third.err << third.out;
  EXPECT_TRUE(Has(third.out, "Xref \"walls\" has been detached.")) << third.out;
  EXPECT_FALSE(Has(Section(third.out, "LIST"), "Handle")) << third.out;
  EXPECT_TRUE(Has(Section(third.out, "XREF", 2), "No external references.")) << third.out;

  zktest::EzdxfReport dxf = zktest::ReadWithEzdxf(dir.file("host.dxf"));
  if (zktest::EzdxfPython().empty()) GTEST_SKIP() << "python3-ezdxf is not installed";
  ASSERT_TRUE(dxf.ok) << dxf.errors;
  EXPECT_TRUE(dxf.has(R"({"audit_errors": []})")) << dxf.output;
  EXPECT_FALSE(dxf.find({R"("entity": "INSERT")", R"("block": "walls")"}).empty()) << dxf.output;
  EXPECT_FALSE(dxf.find({R"("entity": "LINE")", R"("in": "walls")", R"("layer": "walls|Walls")"}).empty()) << dxf.output;
}

// UNDO right after each command gives back the drawing it found: LIST before the command and
// after its UNDO print the same.
TEST(ClipboardBlockXref, UndoAfterEachCommandGivesBackTheSameDrawing) {
  zktest::TempDir dir;
  const std::string xref = dir.file("xref.dwg");
  WriteSourceDrawing(xref);
  const std::vector<std::string> setup = {"LINE", "0,-10", "25,-10", "", "CIRCLE", "50,0", "5",
                                         "TEXT", "0,20", "2.5", "0", "Kitchen", "COPYCLIP", "ALL", "",
                                         "BLOCK", "Kept", "0,0", "0,-10", "", "INSERT", "Kept", "0,-40", "1", "", "0",
                                         "UNDO", "1"};
  struct Case {
    const char* name;
    std::vector<std::string> command;
  } cases[] = {
      {"PASTECLIP", {"PASTECLIP", "200,0"}},
      {"DROPGEOM", {"DROPGEOM", "ALL", "", "0,100"}},
      {"BLOCK", {"BLOCK", "New one", "0,0", "ALL", ""}},
      {"INSERT", {"INSERT", "Kept", "50,50", "2", "", "30"}},
      {"EXPLODE", {"INSERT", "Kept", "50,50", "1", "", "0", "LIST", "ALL", "", "EXPLODE", "50,40", ""}},
      {"XATTACH", {"XATTACH", xref, "300,0", "1", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = Join(setup, {"LIST", "ALL", ""});
    lines = Join(lines, c.command);
    lines = Join(lines, {"UNDO", "1", "LIST", "ALL", ""});
    auto run = RunWithAddOn(dir, std::string(c.name) + ".scr", lines);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    int lists = std::string(c.name) == "EXPLODE" ? 3 : 2;
    std::string before = Section(run.out, "LIST", lists == 3 ? 2 : 1);
    before = before.substr(0, before.find("\nApplication \""));
    std::string after = Section(run.out, "LIST", lists);
    after = after.substr(0, after.find("\nApplication \""));
    ASSERT_TRUE(Has(before, "Handle")) << run.out;
    EXPECT_EQ(before, after) << run.out;
  }
}

// The layout commands set TILEMODE and CVPORT; PSPACE on the model tab is refused.
TEST(ClipboardBlockXref, LayoutCommandsSwitchBetweenModelAndPaperSpace) {
  zktest::TempDir dir;
  auto run = RunWithAddOn(dir, "layout.scr",
                 {"PSPACE", "TILEMODE", "0", "(princ (getvar \"CVPORT\"))", "MSPACE", "(princ (getvar \"CVPORT\"))",
                  "LAYOUT", "Set", "Model", "(princ (getvar \"TILEMODE\"))", "LAYOUT", "?"});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(Has(Section(run.out, "PSPACE"), "** Command not allowed in Model Tab **")) << run.out;
  EXPECT_TRUE(Has(run.out, "Regenerating layout \"Layout1\".")) << run.out;
  EXPECT_TRUE(Has(run.out, "Regenerating model.")) << run.out;
  EXPECT_TRUE(Has(Section(run.out, "LAYOUT", 2), "Layout1")) << run.out;
}

}  // namespace
