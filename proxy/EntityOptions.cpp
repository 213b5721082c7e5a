// The option-array services shared by chains and height marks.
#include "proxy/EntityOptions.h"

#include "acadobjects/AcadVars.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbObject.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/ed/CommandLine.h"
#include "settings/GlobDimOptions.h"

AcDbDatabase* EntityDatabase(const AcDbObject* object) {
  AcDbDatabase* db = object ? object->database() : nullptr;
  if (db) return db;
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

double OptionScaleValue(CArray<double, double>& doubles, const CStringArray& strings, AcDbDatabase* db) {
  // A zero scale would divide every size by zero; it is repaired in place (also while only
  // open for read, as drawing needs a usable value).
  double scale = doubles[IND_D_ScaleVal];
  if (scale == 0.0) {
    doubles[IND_D_ScaleVal] = 0.01;
    scale = 0.01;
    acutPrintf(L"\n!!! Scale=0 !!!");
  }
  if (strings.GetSize() > IND_S_Scale && IsAnnotativeScaleName(strings[IND_S_Scale])) {
    return GetCurAnnotationScale(db);
  }
  return scale;
}

double OptionScaledSize(CArray<double, double>& doubles, const CStringArray& strings, AcDbDatabase* db, double x) {
  double units = doubles[IND_D_AcadUnits];
  if (units == 0.0) {
    doubles[IND_D_AcadUnits] = 0.001;
    units = 0.001;
  }
  return x / OptionScaleValue(doubles, strings, db) * units;
}

AcDbObjectId TextStyleIdByName(AcDbDatabase* db, const wchar_t* name) {
  AcDbObjectId id;
  if (!db || !name || !*name) return id;
  AcDbTextStyleTable* table = nullptr;
  if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk || !table) return id;
  if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
  table->close();
  return id;
}
