// The rows the properties dialog shows for an object's options (which option, in which category,
// shown how, offering which choices, editable or not) and the reading of a changed row back
// into an object's option arrays.
#pragma once

#include <vector>

#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"
#include "ui/controls/PropertyGrid.h"

// The kinds of listed objects: the bits of the dialog's kind word; a plan mark is -2.
const int PROP_KIND_CHAIN = 1;
const int PROP_KIND_HEIGHT = 2;
const int PROP_KIND_PLAN = -2;
const int PROP_KIND_DIM = 4;
const int PROP_KIND_TEXT = 8;

// The categories (string resources).
const UINT IDS_PROP_GENERAL = 7071;
const UINT IDS_PROP_TEXT = 7072;
const UINT IDS_PROP_LINES = 7073;
const UINT IDS_PROP_UNITS = 7074;
const UINT IDS_PROP_EDITABLE = 7103;

// The option arrays of one object (its members, or arrays read from its extended data).
struct PropertyArrays {
  CStringArray& strings;
  CUIntArray& ints;
  CArray<double, double>& doubles;
};

// What the rows of one object depend on besides its arrays.
struct PropertyRowContext {
  int kind = PROP_KIND_CHAIN;
  bool oneKindListed = true;        // LastType is editable only then
  bool mixedSymbols = false;        // a chain whose extensions show different symbols
  bool mixedExtLengths = false;     // a chain whose extension lines have different lengths
  bool noEditableParams = false;    // every row read-only
  CStringArray textStyles;          // the drawing's text styles
};

struct PropertyRow {
  UINT category;
  PropertyGridItem item;
};

// The rows of the object in table order, their values from `own` (the object's arrays) or from
// the global option set of the kind's mode.
std::vector<PropertyRow> PropertyRowsOf(const PropertyRowContext& context, const PropertyArrays& own);

// Writes the row text of option (type, index) into the arrays of an object of `kind`; true when
// a value changed. Indices beyond the arrays change nothing.
bool ParamChanged(int kind, int type, int index, const CString& text, const PropertyArrays& arrays);
