// What the add-on's entities (chains and height marks) share about their own option arrays: the
// database they look things up in, the scale and size conversions from millimetres on paper to
// drawing units, and the text style named in their options.
#pragma once

#include "host/db/AcDbObjectId.h"
#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"

class AcDbDatabase;
class AcDbObject;

// The object's database, else the working database (null without either).
AcDbDatabase* EntityDatabase(const AcDbObject* object);

// ScaleVal of `doubles` (0 is repaired to 0.01 in place, with "\n!!! Scale=0 !!!" on the command
// line); for an annotative scale name (strings[0]) the annotation scale of `db`.
double OptionScaleValue(CArray<double, double>& doubles, const CStringArray& strings, AcDbDatabase* db);
// x ÷ OptionScaleValue × AcadUnits (0 is repaired to 0.001 in place).
double OptionScaledSize(CArray<double, double>& doubles, const CStringArray& strings, AcDbDatabase* db, double x);

// The id of text style `name` in `db`; null when there is none (or no name or database).
AcDbObjectId TextStyleIdByName(AcDbDatabase* db, const wchar_t* name);
