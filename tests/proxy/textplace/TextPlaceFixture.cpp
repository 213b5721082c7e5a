// Fixture of the text placement tests.
#include "tests/proxy/textplace/TextPlaceFixture.h"

#include <cstdio>
#include <cstdlib>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/win/Console.h"
#include "host/win/TextConv.h"

// Scale 0.01 with text height 50 and offset 50 gives H = 0.5 and g = 0.25, as used by every
// expected coordinate. The label is cleared so that chains get no label places unless a test sets
// one.
void TextPlaceFixture::SetUp() {
  ChainTestFixture::SetUp();
  SetChainDouble(IND_D_ScaleVal, 0.01);
  SetChainDouble(IND_D_AcadUnits, 0.001);
  SetChainDouble(IND_D_TextHeight, 50);
  SetChainDouble(IND_D_TextOffset, 50);
  SetChainString(IND_S_Measure, L"m");
  SetChainString(IND_S_DimDescription, L"");
}

// The list is cleared first, so only the given codes remain, in the given order.
void TextPlaceFixture::SetAutoPosOrder(std::initializer_list<int> codes) {
  options->arrayAutoPosOrder.RemoveAll();
  for (int c : codes) options->arrayAutoPosOrder.Add(static_cast<UINT>(c));
}

// At least two x values are needed, because x[1] is read unchecked. The first two values form the
// first segment, with the dimension point at (x0, 5); each further value is appended as a point.
// Every segment text is then refreshed. The caller owns the returned chain.
QBdim* TextPlaceFixture::HorizontalChain(std::initializer_list<double> xs) {
  const double* x = xs.begin();
  auto* chain = new QBdim({x[0], 0, 0}, {x[1], 0, 0}, {x[0], 5, 0}, DIMTYPE_HORIZONTAL, nullptr, AcDbObjectId(), 0,
                          nullptr);
  for (const double* p = x + 2; p != xs.end(); ++p) chain->AddPointInput({*p, 0, 0}, 0);
  for (int k = 1; k < chain->GetExtensions(); ++k) chain->RefreshDimText(k);
  return chain;
}

// Four decimals in a fixed-size buffer give short, readable failure messages.
std::string PointText(const AcGePoint3d& p) {
  char text[96];
  snprintf(text, sizeof text, "(%.4f, %.4f, %.4f)", p.x, p.y, p.z);
  return text;
}

// Width and height are computed but dropped; only the corners are returned.
AcGePoint3dArray BoxOf(QBdim& chain, int k, double margin) {
  AcGePoint3dArray corners;
  double w = 0.0, h = 0.0;
  chain.GetTextBox(k, margin, corners, w, h, nullptr, -1);
  return corners;
}
