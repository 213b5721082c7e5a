// The DXF reader's own rules: what it refuses and with which message, what it skips and reports,
// and how it keeps handles, counts it does not trust, texts and table records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbObjectPointer.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbPolyline.h"
#include "host/db/AcDbText.h"
#include "host/db/DxfReader.h"
#include "host/db/ObjectStub.h"
#include "tests/host/dxfread/DxfText.h"
#include "tests/host/dxfread/EntityCounts.h"

namespace {

using zktest::DxfFile;
using zktest::Groups;

// Read decodes the text into a fresh database as soon as it is constructed. es holds the status,
// error the message, and report what the reader skipped or noted. The database lives as long as
// the Read.
struct Read {
  std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(false, true)};
  zhost::DxfReadReport report;
  std::wstring error;
  Acad::ErrorStatus es = Acad::eOk;
  explicit Read(const std::string& text) {
    es = zhost::DecodeDxf(text.data(), text.size(), db.get(), error, &report);
  }
  // Open for read while the pointer lives (null inside when missing or of another class).
  template <class T>
  std::unique_ptr<AcDbObjectPointer<T>> entity(const wchar_t* handle) {
    return std::make_unique<AcDbObjectPointer<T>>(Id(handle), AcDb::kForRead);
  }
  // Id looks up a handle in the database. The status of that call is ignored, so an unknown handle
  // yields a null id, and entity<> then opens nothing.
  AcDbObjectId Id(const wchar_t* handle) {
    AcDbObjectId id;
    db->getAcDbObjectId(id, false, AcDbHandle(handle));
    return id;
  }
};

// kLine is one LINE with handle 2A on layer 0, running from (0,0,0) to (10,5,0). The tests reuse
// it both as a complete file and as a piece of larger files.
const Groups kLine = {{0, "LINE"}, {5, "2A"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"},
                      {11, "10"}, {21, "5"}, {31, "0"}};

// Refused pairs a trace name with the input bytes and a piece of text that the reader's error
// message must contain.
struct Refused {
  const char* name;
  std::string text;
  const wchar_t* message;
};

// Each case must fail and give an error containing its message. Line numbers count from 1. In
// "0\nSECTION\n2\nENTITIES\n0\n" the fifth line is the final 0, which has no value after it. The
// truncated case cuts the file at the last ENDSEC, so the section never closes.
TEST(DxfReaderRules, BrokenFilesAreRefusedWithAMessageNamingTheLine) {
  const std::string complete = DxfFile(kLine);
  const Refused cases[] = {
      {"not DXF", "hello, world\n", L"this is not a DXF file: it does not start with a SECTION"},
      {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "rest", L"this is a binary DXF file"},
      {"truncated in a section", complete.substr(0, complete.rfind("0\nENDSEC\n0\nEOF")),
       L"ENDSEC is missing: the file ends early, it may be truncated."},
      {"code without value", "0\nSECTION\n2\nENTITIES\n0\n", L"Line 5: group code 0 has no value"},
      {"code not a number", "0\nSECTION\n2\nENTITIES\nxx\nLINE\n", L"Line 5: a group code must be a number, found \"xx\"."},
      {"header number", DxfFile(kLine, "AC1015", {{9, "$TEXTSIZE"}, {40, "abc"}}),
       L"Line 12: group code 40 needs a number, found \"abc\"."},
      {"table not closed", DxfFile(kLine, "AC1015", {}, {{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"}}),
       L"the table LAYER is not closed by ENDTAB"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    Read r(c.text);
    EXPECT_NE(r.es, Acad::eOk);
    EXPECT_NE(r.error.find(c.message), std::wstring::npos) << std::string(r.error.begin(), r.error.end());
  }
}

// What stands after EOF is not part of the drawing, and a file that lacks only its EOF is read
// whole with a warning.
TEST(DxfReaderRules, EndingsAfterOrWithoutEofKeepEveryEntity) {
  // noEof cuts the file just before its last "0\nEOF" pair. Every case must still read exactly one
  // LINE. Only that case must set missingEof and end the report with the warning.
  const std::string complete = DxfFile(kLine);
  const std::string noEof = complete.substr(0, complete.rfind("0\nEOF"));
  const struct {
    const char* name;
    std::string text;
    bool warns;
  } cases[] = {
      {"blank lines", complete + "\n\n\n", false},
      {"Ctrl-Z", complete + "\x1a", false},
      {"NUL bytes", complete + std::string(16, '\0'), false},
      {"blanks on and after EOF", complete.substr(0, complete.size() - 1) + "   \n  \n", false},
      {"CR LF and garbage", complete + "\r\nnot a group\r\n", false},
      {"no EOF", noEof, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Read r(c.text);
    ASSERT_EQ(r.es, Acad::eOk) << std::string(r.error.begin(), r.error.end());
    EXPECT_EQ(zktest::CountsText(zktest::CountEntities(r.db.get())), "LINE=1");
    EXPECT_EQ(r.report.missingEof, c.warns);
    const auto lines = zhost::DxfReportLines(r.report);
    EXPECT_EQ(!lines.empty() && lines.back().find(L"ends without its closing EOF") != std::wstring::npos, c.warns);
  }
}

TEST(DxfReaderRules, ADamagedEntityIsSkippedAndTheRestIsRead) {
  Groups entities = {{0, "LINE"}, {5, "30"}, {10, "abc"}, {20, "0"}, {11, "1"}, {21, "1"}};
  entities.insert(entities.end(), kLine.begin(), kLine.end());
  entities.insert(entities.end(), {{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "0"}});
  Read r(DxfFile(entities));
  ASSERT_EQ(r.es, Acad::eOk) << std::string(r.error.begin(), r.error.end());
  ASSERT_EQ(r.report.damaged.size(), 2u);
  EXPECT_EQ(r.report.damaged[0].line, 20);
  EXPECT_EQ(r.report.damaged[0].type, L"LINE");
  EXPECT_EQ(zhost::DxfReportLines(r.report).at(0), L"Line 20: damaged LINE skipped: group code 10 needs a number, found \"abc\".");
  EXPECT_EQ(r.report.damaged[1].reason, L"the radius must be greater than 0");
  EXPECT_EQ(r.entity<AcDbLine>(L"2A")->openStatus(), Acad::eOk);
  EXPECT_EQ(zktest::CountsText(zktest::CountEntities(r.db.get())), "LINE=1");
}

// The 70 flag value of 8 makes the POLYLINE a 3D one, which is counted as "POLYLINE (3D)". The two
// ATTRIBs are skipped but their INSERT is read. The summary lists the kinds in alphabetical order
// with a total of 6 (2 + 2 + 1 + 1). A file the reader fully understands gives no report lines.
TEST(DxfReaderRules, WhatTheHostDoesNotHaveIsCountedAndSummarised) {
  const Groups entities = {
      {0, "HATCH"}, {8, "0"}, {0, "SPLINE"}, {8, "0"}, {0, "HATCH"}, {8, "0"},
      {0, "POLYLINE"}, {66, "1"}, {70, "8"}, {0, "VERTEX"}, {10, "1"}, {20, "2"}, {30, "3"}, {0, "SEQEND"},
      {0, "INSERT"}, {2, "B"}, {66, "1"}, {10, "0"}, {20, "0"}, {0, "ATTRIB"}, {1, "x"}, {0, "ATTRIB"}, {1, "y"},
      {0, "SEQEND"}};
  const Groups blocks = {{0, "BLOCK"}, {2, "B"}, {70, "0"}, {10, "0"}, {20, "0"}, {0, "ENDBLK"}};
  Read r(DxfFile(entities, "AC1015", {}, {}, blocks));
  ASSERT_EQ(r.es, Acad::eOk) << std::string(r.error.begin(), r.error.end());
  EXPECT_EQ(r.report.skippedEntities.at(L"HATCH"), 2);
  EXPECT_EQ(r.report.skippedEntities.at(L"POLYLINE (3D)"), 1);
  EXPECT_EQ(r.report.entitiesRead.at(L"INSERT"), 1);
  EXPECT_EQ(zhost::DxfReportLines(r.report).at(0),
            L"Skipped 6 objects the host does not have: ATTRIB 2, HATCH 2, POLYLINE (3D) 1, SPLINE 1.");
  Read clean(DxfFile(kLine));
  EXPECT_TRUE(zhost::DxfReportLines(clean.report).empty());
}

// Handle 2A appears twice, and there are also handles 0 and FFF0, while the header claims a seed
// of 100. Both lines and both points must be kept. 2A must still open and FFF0 must be present.
// The database seed must end up above FFF0, not at 100.
TEST(DxfReaderRules, HandlesAreKeptWhereUniqueAndTheSeedStaysAboveThem) {
  Groups entities = kLine;
  entities.insert(entities.end(), kLine.begin(), kLine.end());  // the same handle again
  entities.insert(entities.end(), {{0, "POINT"}, {5, "0"}, {10, "1"}, {20, "1"}});
  entities.insert(entities.end(), {{0, "POINT"}, {5, "FFF0"}, {10, "1"}, {20, "1"}});
  Read r(DxfFile(entities, "AC1015", {{9, "$HANDSEED"}, {5, "100"}}));
  ASSERT_EQ(r.es, Acad::eOk);
  EXPECT_EQ(r.entity<AcDbLine>(L"2A")->openStatus(), Acad::eOk);
  EXPECT_NE(zhost::PeekObject(r.Id(L"FFF0")), nullptr);
  EXPECT_EQ(zktest::CountsText(zktest::CountEntities(r.db.get())), "LINE=2 POINT=2");
  EXPECT_GT(r.db->handseed().value(), 0xFFF0u);
}

// Group 90 claims two billion vertices, but only two 10/20 pairs follow, and the reader must build
// just those two. The 42 after the first pair sets vertex 0's bulge to 1. The 40 and 41 after the
// second pair set vertex 1's start and end widths.
TEST(DxfReaderRules, CountsInTheFileAreNotTrusted) {
  const Groups entities = {{0, "LWPOLYLINE"}, {5, "40"}, {90, "2000000000"}, {70, "1"}, {10, "0"}, {20, "0"},
                           {42, "1"},          {10, "5"}, {20, "0"},          {40, "0.5"}, {41, "0.25"}};
  Read r(DxfFile(entities));
  ASSERT_EQ(r.es, Acad::eOk);
  auto opened = r.entity<AcDbPolyline>(L"40");
  ASSERT_EQ(opened->openStatus(), Acad::eOk);
  AcDbPolyline* pl = opened->object();
  EXPECT_EQ(pl->numVerts(), 2u);
  EXPECT_TRUE(pl->isClosed());
  double bulge = 0, sw = 0, ew = 0;
  pl->getBulgeAt(0, bulge);
  pl->getWidthsAt(1, sw, ew);
  EXPECT_EQ(bulge, 1.0);
  EXPECT_EQ(sw, 0.5);
  EXPECT_EQ(ew, 0.25);
}

// The INSERT with handle 50 sits inside LOOP and names LOOP itself. It ends up erased and is
// counted under "INSERT (block inside itself)". The model-space INSERT with handle 60 names the
// same block and is kept.
TEST(DxfReaderRules, ABlockThatInsertsItselfLosesThatInsert) {
  const Groups blocks = {{0, "BLOCK"}, {2, "LOOP"}, {10, "0"}, {20, "0"}, {0, "INSERT"}, {5, "50"}, {2, "LOOP"},
                         {10, "1"},    {20, "1"},    {0, "LINE"}, {10, "0"}, {20, "0"},   {11, "1"},  {21, "1"},
                         {0, "ENDBLK"}};
  Read r(DxfFile({{0, "INSERT"}, {5, "60"}, {2, "LOOP"}, {10, "0"}, {20, "0"}}, "AC1015", {}, {}, blocks));
  ASSERT_EQ(r.es, Acad::eOk);
  EXPECT_EQ(r.report.skippedEntities.at(L"INSERT (block inside itself)"), 1);
  EXPECT_TRUE(zhost::PeekObject(r.Id(L"50"))->isErased());
  EXPECT_FALSE(zhost::PeekObject(r.Id(L"60"))->isErased());
}

// Both files carry the same TEXT with handle 70, and only the release differs. AC1009 reads the
// bytes as a single-byte code page. AC1032 reads UTF-8 and also resolves the \U+ escape, as the
// two expected strings show.
TEST(DxfReaderRules, TextsDecodeByReleaseAndEscapes) {
  const std::string latin1 = "Ma\xdf 3\xb0";
  const std::string utf8 = "Ma\xc3\x9f \\U+00B0";
  Read r12(DxfFile({{0, "TEXT"}, {5, "70"}, {10, "0"}, {20, "0"}, {40, "2.5"}, {1, latin1}}, "AC1009"));
  Read r2018(DxfFile({{0, "TEXT"}, {5, "70"}, {10, "0"}, {20, "0"}, {40, "2.5"}, {1, utf8}}, "AC1032"));
  ASSERT_EQ(r12.es, Acad::eOk);
  ASSERT_EQ(r2018.es, Acad::eOk);
  EXPECT_STREQ((*r12.entity<AcDbText>(L"70"))->textStringConst(), L"Ma\u00df 3\u00b0");
  EXPECT_STREQ((*r2018.entity<AcDbText>(L"70"))->textStringConst(), L"Ma\u00df \u00b0");
}

// Layer 0 has a negative colour, -3, so it reads back off with colour index 3. Walls has flag 5,
// which is frozen (1) plus locked (4). Its 420 true colour makes it by colour, and $CLAYER makes
// it current. The lookup of "WALLS" finding Walls shows that names match regardless of case. The
// layer Doors exists only because the MTEXT names it.
TEST(DxfReaderRules, TablesUpdateTheDefaultRecordsAndEntitiesGetTheirProperties) {
  const Groups tables = {
      {0, "TABLE"}, {2, "LAYER"}, {70, "2"},
      {0, "LAYER"}, {2, "0"}, {70, "0"}, {62, "-3"}, {6, "Continuous"},
      {0, "LAYER"}, {2, "Walls"}, {70, "5"}, {62, "1"}, {420, "16711935"}, {6, "Dashed"},
      {0, "ENDTAB"},
      {0, "TABLE"}, {2, "DIMSTYLE"}, {0, "DIMSTYLE"}, {105, "80"}, {2, "Standard"}, {140, "3.5"}, {271, "1"},
      {0, "ENDTAB"},
      {0, "TABLE"}, {2, "APPID"}, {0, "APPID"}, {2, "MYAPP"}, {70, "0"}, {0, "ENDTAB"}};
  const Groups entities = {{0, "MTEXT"}, {5, "90"}, {8, "Doors"}, {62, "3"}, {10, "1"}, {20, "2"}, {40, "2"},
                           {3, "first "}, {1, "second"}, {71, "5"}, {1001, "MYAPP"}, {1000, "hello"},
                           {1070, "7"}, {1010, "1"}, {1020, "2"}, {1030, "3"}};
  Read r(DxfFile(entities, "AC1015", {{9, "$CLAYER"}, {8, "Walls"}}, tables));
  ASSERT_EQ(r.es, Acad::eOk) << std::string(r.error.begin(), r.error.end());
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(r.db->getLayerTable(layers), Acad::eOk);
  AcDbLayerTableRecord* zero = nullptr;
  AcDbLayerTableRecord* walls = nullptr;
  ASSERT_EQ(layers->getAt(L"0", zero, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(layers->getAt(L"WALLS", walls, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(zero->isOff());
  EXPECT_EQ(zero->color().colorIndex(), 3);
  EXPECT_TRUE(walls->isFrozen());
  EXPECT_TRUE(walls->isLocked());
  EXPECT_TRUE(walls->color().isByColor());
  EXPECT_EQ(r.db->clayer(), walls->objectId());
  EXPECT_TRUE(layers->has(L"Doors"));
  zero->close();
  walls->close();
  layers->close();

  auto opened = r.entity<AcDbMText>(L"90");
  ASSERT_EQ(opened->openStatus(), Acad::eOk);
  AcDbMText* m = opened->object();
  // Groups 3 and 1 are joined in file order into "first second". Attachment 5 is middle centre.
  // The extended data comes back as the application name followed by the string, the integer, and
  // a point whose z is 3.
  ACHAR* contents = m->contents();
  EXPECT_STREQ(contents, L"first second");
  acutDelString(contents);
  EXPECT_EQ(m->attachment(), AcDbMText::kMiddleCenter);
  EXPECT_EQ(m->colorIndex(), 3);
  resbuf* xd = m->xData(L"MYAPP");
  ASSERT_NE(xd, nullptr);
  ASSERT_NE(xd->rbnext, nullptr);
  EXPECT_STREQ(xd->rbnext->resval.rstring, L"hello");
  EXPECT_EQ(xd->rbnext->rbnext->resval.rint, 7);
  EXPECT_EQ(xd->rbnext->rbnext->rbnext->resval.rpoint[2], 3.0);
  acutRelRb(xd);

  // The DIMSTYLE record updates the database's existing Standard style. Group 140 becomes DIMTXT
  // and group 271 becomes DIMDEC, and each value keeps its group code.
  AcDbDimStyleTableRecord* standard = nullptr;
  ASSERT_EQ(acdbOpenObject(standard, r.db->dimstyle(), AcDb::kForRead), Acad::eOk);
  ASSERT_NE(standard->dimVar(L"DIMTXT"), nullptr);
  EXPECT_EQ(*standard->dimVar(L"DIMTXT"), zhost::DimVarValue::Real(3.5, 140));
  EXPECT_EQ(*standard->dimVar(L"DIMDEC"), zhost::DimVarValue::Int(1, 271));
  standard->close();
}

// LooksLikeDxf passes over 999 comment lines, blank lines, leading spaces and CR LF line ends
// before it looks for "0" followed by "SECTION". "SECTIONS" is not accepted. IsDxfFile judges by
// extension in either case, without opening the file.
TEST(DxfReaderRules, DxfIsKnownByExtensionOrContent) {
  EXPECT_TRUE(zhost::LooksLikeDxf("999\nmade by hand\n  0\r\nSECTION\r\n", 33));
  EXPECT_TRUE(zhost::LooksLikeDxf("\n\n0\nSECTION\n", 12));
  EXPECT_FALSE(zhost::LooksLikeDxf("0\nSECTIONS\n", 11));
  EXPECT_TRUE(zhost::IsDxfFile(L"/no/such/PLAN.DXF"));
  EXPECT_FALSE(zhost::IsDxfFile(L"/no/such/plan.dwg"));
}

}  // namespace
