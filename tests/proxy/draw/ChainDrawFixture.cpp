// Fixture of the chain drawing tests.
#include "tests/proxy/draw/ChainDrawFixture.h"

#include <cstdlib>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/gi/RecordingDraw.h"
#include "host/win/Console.h"
#include "host/win/TextConv.h"

// Runs the base fixture first, then overwrites the global chain set. New chains copy these values
// when they are built, so a test that wants other values must change them before it creates its
// chain.
void ChainDrawFixture::SetUp() {
  ChainTestFixture::SetUp();
  SetChainDouble(IND_D_ScaleVal, 0.01);
  SetChainDouble(IND_D_AcadUnits, 0.001);
  // The tests expect a text height of 50 to draw texts 0.5 high and a tick size of 4 to draw
  // symbols 0.4 in size.
  SetChainDouble(IND_D_TextHeight, 50.0);
  SetChainDouble(IND_D_TickSize, 4.0);
  SetChainDouble(IND_D_ExtendBeyondDimLine, 2.0);
  SetChainDouble(IND_D_ExtendBeyondTick, 2.0);
  SetChainInt(IND_I_LastType, 1);
  // Texts in whole centimetres, without raised millimetre digits unless a test asks for them.
  SetChainString(IND_S_Measure, L"cm");
  SetChainInt(IND_I_Decimals, 0);
  SetChainInt(IND_I_WipeOutStatus, 2);
  SetGeneralInt(IND_OPT_B_WipeOut, 0);
  SetGeneralInt(IND_OPT_B_ShowInputPoints, 0);
  SetGeneralInt(IND_OPT_B_ShowSumOfDim, 0);
  SetGeneralInt(IND_OPT_B_LeadersShow, 1);
}

// Needs at least two x values, because xs[0] and xs[1] are read without a check. The caller owns
// the new chain. For example, {0, 10, 25} builds the segment 0..10 and then appends 25, which adds
// a second segment 10..25.
QBdim* ChainDrawFixture::HorizontalChain(const std::vector<double>& xs) {
  QBdim* chain = new QBdim(AcGePoint3d(xs[0], 0, 0), AcGePoint3d(xs[1], 0, 0), AcGePoint3d(xs[0], 5, 0),
                           DIMTYPE_HORIZONTAL, nullptr, AcDbObjectId(), 0, nullptr);
  for (size_t k = 2; k < xs.size(); ++k) chain->AddPointInput(AcGePoint3d(xs[k], 0, 0), 0);
  // The texts are formatted only after every point is in, so each segment has its text.
  FormatTexts(chain);
  return chain;
}

// Each call records into a fresh EntityGraphics, so primitives from earlier draws never add up.
std::vector<zhost::Primitive> ChainDrawFixture::Draw(QBdim* chain, bool plot, AcGiRegenType type) {
  zhost::EntityGraphics graphics;
  zhost::Recorder recorder(graphics, db, type, plot);
  recorder.drawEntity(chain);
  return graphics.primitives;
}

void ChainDrawFixture::FormatTexts(QBdim* chain) {
  // Segment texts are numbered from 1: a chain with points at 0, 10 and 25 formats texts 1 and 2.
  // Each text is refreshed before it is placed, so placement works from the current text.
  for (int k = 1; k < chain->GetExtensions(); ++k) {
    chain->RefreshDimText(k);
    chain->PlaceText(k);
  }
}

// Keeps the order in which the primitives were drawn; the tests depend on this order.
std::vector<zhost::Primitive> WithMarker(const std::vector<zhost::Primitive>& prims, long marker) {
  std::vector<zhost::Primitive> found;
  for (const zhost::Primitive& p : prims)
    if (p.marker == marker) found.push_back(p);
  return found;
}

std::vector<zhost::Primitive> OfKind(const std::vector<zhost::Primitive>& prims, zhost::Primitive::Kind kind) {
  std::vector<zhost::Primitive> found;
  for (const zhost::Primitive& p : prims)
    if (p.kind == kind) found.push_back(p);
  return found;
}

// Each item must be an AcDbEntity allocated with new, because the set deletes it through that
// type.
ExplodedSet::~ExplodedSet() {
  for (int k = 0; k < items.length(); ++k) delete static_cast<AcDbEntity*>(items[k]);
}
