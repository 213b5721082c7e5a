// The drawing's system variables: CLAYER (a missing layer is refused), TEXTSIZE, TEXTSTYLE,
// DBMOD, CANNOSCALE with CANNOSCALEVALUE, ERRNO, PICKBOX, APERTURE, LASTPOINT, and DWGNAME
// following the current document.
#include <string>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbLayerTable.h"
#include "host/ed/SysVars.h"
#include "tests/host/edinput/InputSupport.h"
#include "tests/support/CurrentDocument.h"

namespace {

std::wstring Text(const wchar_t* name) {
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR) return L"<none>";
  std::wstring value = rb.resval.rstring;
  acutDelString(rb.resval.rstring);
  return value;
}

// Returns -1 when the read fails. Any result that is not RTREAL is read from rint and widened to a
// double, so integer variables such as PICKBOX, DBMOD and ERRNO compare with plain numbers.
double Real(const wchar_t* name) {
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM) return -1;
  return rb.restype == RTREAL ? rb.resval.rreal : rb.resval.rint;
}

int SetText(const wchar_t* name, const wchar_t* value) {
  resbuf rb;
  rb.restype = RTSTR;
  // The const_cast is needed only because rstring is a non-const pointer. The value is a string
  // literal, so it outlives the call.
  rb.resval.rstring = const_cast<wchar_t*>(value);
  return acedSetVar(name, &rb);
}

int SetReal(const wchar_t* name, double value) {
  resbuf rb;
  rb.restype = RTREAL;
  rb.resval.rreal = value;
  return acedSetVar(name, &rb);
}

int SetShort(const wchar_t* name, short value) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  return acedSetVar(name, &rb);
}

class DrawingVariables : public zktest::DrawingTest {};

TEST_F(DrawingVariables, CurrentLayerAndTextSettings) {
  EXPECT_EQ(Text(L"CLAYER"), L"0");
  // A layer that does not exist is refused. The check runs before "Walls" is added to the layer
  // table.
  EXPECT_EQ(SetText(L"CLAYER", L"MISSING"), RTERROR);
  {
    // The record is added under the document write lock. It is closed before the table that now
    // owns it.
    zktest::DocumentWriteLock lock;
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbLayerTableRecord* rec = new AcDbLayerTableRecord();
    rec->setName(L"Walls");
    ASSERT_EQ(table->add(rec), Acad::eOk);
    rec->close();
    table->close();
  }
  // The variable name and the layer name are both given in lower case and both are expected to
  // match. Reading the variable back gives the layer's stored spelling, "Walls".
  EXPECT_EQ(SetText(L"clayer", L"walls"), RTNORM);
  EXPECT_EQ(Text(L"CLAYER"), L"Walls");

  EXPECT_EQ(Text(L"TEXTSTYLE"), L"Standard");
  EXPECT_EQ(SetText(L"TEXTSTYLE", L"Nope"), RTERROR);
  EXPECT_EQ(SetReal(L"TEXTSIZE", 3.5), RTNORM);
  EXPECT_DOUBLE_EQ(Real(L"TEXTSIZE"), 3.5);
  // A negative text height is refused with RTERROR.
  EXPECT_EQ(SetReal(L"TEXTSIZE", -1), RTERROR);
  // DBMOD is an integer variable, and Real widens it for the comparison.
  EXPECT_EQ(Real(L"DBMOD"), 1) << "the drawing has changed";
}

TEST_F(DrawingVariables, AnnotationScale) {
  EXPECT_EQ(Text(L"CANNOSCALE"), L"1:1");
  EXPECT_DOUBLE_EQ(Real(L"CANNOSCALEVALUE"), 1.0);
  EXPECT_EQ(SetText(L"CANNOSCALE", L"1:50"), RTNORM);
  // The scale "1:50" gives CANNOSCALEVALUE = 1 / 50 = 0.02.
  EXPECT_DOUBLE_EQ(Real(L"CANNOSCALEVALUE"), 0.02);
  EXPECT_EQ(SetText(L"CANNOSCALE", L"fifty"), RTERROR);
  // A name that is not a ratio is refused, and so is a zero denominator.
  EXPECT_EQ(SetText(L"CANNOSCALE", L"1:0"), RTERROR);
  EXPECT_EQ(SetReal(L"CANNOSCALEVALUE", 2), RTERROR) << "read-only";
  // The refused sets above leave the scale at "1:50".
  EXPECT_EQ(Text(L"CANNOSCALE"), L"1:50");
  // Each drawing has its own scale.
  acDocManagerPtr()->newDocument();
  // After newDocument, the reads go to the new drawing, which starts at "1:1" again.
  EXPECT_EQ(Text(L"CANNOSCALE"), L"1:1");
}

TEST_F(DrawingVariables, EditorSettingsAndDrawingName) {
  EXPECT_DOUBLE_EQ(Real(L"PICKBOX"), 3);
  // PICKBOX reads 3, and setting it to 60 is refused. APERTURE refuses 0.
  EXPECT_EQ(SetShort(L"PICKBOX", 60), RTERROR);
  EXPECT_EQ(SetShort(L"APERTURE", 0), RTERROR);
  // ERRNO accepts a write and reads back the 0 it was given.
  EXPECT_EQ(SetShort(L"ERRNO", 0), RTNORM);
  EXPECT_DOUBLE_EQ(Real(L"ERRNO"), 0);
  // The point is set as RTPOINT with a z of 9, and it is expected to read back as RT3DPOINT.
  resbuf pt;
  pt.restype = RTPOINT;
  pt.resval.rpoint[0] = 1;
  pt.resval.rpoint[1] = 2;
  pt.resval.rpoint[2] = 9;
  EXPECT_EQ(acedSetVar(L"LASTPOINT", &pt), RTNORM);
  resbuf got;
  ASSERT_EQ(acedGetVar(L"LASTPOINT", &got), RTNORM);
  EXPECT_EQ(got.restype, RT3DPOINT);
  EXPECT_DOUBLE_EQ(got.resval.rpoint[2], 0) << "a 2D point has no height";
  // A string is refused for a point variable.
  EXPECT_EQ(SetText(L"LASTPOINT", L"1,2"), RTERROR);

  // DWGNAME follows the current document: after newDocument it must equal the new document's title
  // and differ from the name read before.
  std::wstring first = Text(L"DWGNAME");
  AcApDocument* second = acDocManagerPtr()->newDocument();
  EXPECT_EQ(Text(L"DWGNAME"), second->docTitle());
  EXPECT_NE(Text(L"DWGNAME"), first);
}

}  // namespace
