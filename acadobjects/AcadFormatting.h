// Formatting the host's own dimensions and texts by the add-on's option sets: the dimension style
// "zenkora <scale>" synthesised per scale, the per-dimension overrides, and the text format.
#pragma once

#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"

class AcDbDatabase;
class AcDbDimension;
class AcDbDimStyleTableRecord;
class AcDbEntity;

// The arrowhead block and sizes of a tick type (0 none, 1 oblique, 2 dot, 3 circle, 4 arrow,
// 5 square; others oblique) for a symbol size in drawing units.
struct ArrowheadChoice {
  CString block;  // "" is the host's closed filled arrow
  double dimasz = 0.0;
  double dimtsz = 0.0;
};
ArrowheadChoice ArrowheadForType(int type, double size);

// A length on paper (millimetres) as a drawing length at the set's scale and drawing unit; the
// annotation-scale marker takes the drawing's annotation scale. A scale or drawing unit of 0 is
// repaired in `reals` with a message.
double ToDrawingLength(double value, CArray<double, double>& reals, const CString& scaleText);
// An option in percent of the text height (the real at `index`) as a drawing length.
double TextHeightPercent(int index, CArray<double, double>& reals, const CString& scaleText);
// The set's text height (the option holds tenths of a millimetre) as a drawing length.
double TextHeightOfSet(CArray<double, double>& reals, const CString& scaleText);
// DIMLFAC for the set's unit of the values and drawing unit.
double UnitFactorOfSet(const CStringArray& strings, const CArray<double, double>& reals);
// "zenkora" for an empty scale, else "zenkora <scale>" with ":" written "-".
CString ZenkoraStyleName(const CStringArray& strings);

// The add-on's style record for the set, open for write (the caller closes it; a record that is
// not in the drawing the caller deletes). With `dim` its overrides are set too.
AcDbDimStyleTableRecord* GetDimStyleDD(AcDbDatabase* db, CStringArray& strings, CUIntArray& ints,
                                       CArray<double, double>& reals, AcDbDimension* dim);
// Applies the set to `dim` (open for write): style, extension lines, text. 1 when done.
int SetDimStyleDD(AcDbDatabase* db, AcDbDimension* dim, CStringArray& strings, CUIntArray& ints,
                  CArray<double, double>& reals, bool firstExtensionOnly);
// The text the formatting writes on `dim` for the set: the prefix of its kind ("R", "%%c") and
// its measurement formatted; "" for kinds that keep the host's text and for no measurement.
CString FormattedDimensionText(const AcDbDimension* dim, CStringArray& strings, CUIntArray& ints,
                               CArray<double, double>& reals);
// Formats `dim` with the palette's chain-dimension settings (marking it first when needed).
// 0 without the option object or the palette, or when the dimension cannot be written.
int SetZenkoraStyle(AcDbDimension* dim);

// Applies a text set to a single-line or multiline text (open for write). 1 when done.
int SetTextFormat(AcDbEntity* text, CStringArray& strings, CUIntArray& ints, CArray<double, double>& reals);
// Formats a formatted text or multiline text with the palette's text settings. 0 when it is not
// formatted, or without the option object or the palette.
int ActualizeZenkoraText(AcDbEntity* text);
