// The dimension style table and its records. A record keeps its dimension variables by upper-case
// name ("DIMSCALE", "DIMTXT" ...) with their DXF group code and a typed value, checked against
// the table of dimension variables; a variable the record does not set has the table's default.
// Every database has "Standard" with every variable set.
#pragma once

#include <string>

#include "host/db/AcDbSymbolTable.h"
#include "host/db/DimVarTable.h"

class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);
  AcDbDimStyleTableRecord();
  ~AcDbDimStyleTableRecord() override;

  // Names are upper-cased. Null when the variable is not set.
  const zhost::DimVarValue* dimVar(const std::wstring& name) const;
  // The record's value, else the table's default (a value of kind kInt and code 0 for a name
  // the table does not have).
  zhost::DimVarValue dimVarOrDefault(const std::wstring& name) const;
  // A value of the wrong kind is refused with eWrongDataType, a number out of range with
  // eInvalidInput (zhost::CheckDimVar); setDimVars sets all or none.
  Acad::ErrorStatus setDimVar(const std::wstring& name, const zhost::DimVarValue& value);
  Acad::ErrorStatus removeDimVar(const std::wstring& name);
  const zhost::DimVarMap& dimVars() const;
  Acad::ErrorStatus setDimVars(const zhost::DimVarMap& vars);

  // After the name: Int32 count, then per variable String name, Int16 group code, Int8 kind and
  // Int32 / Double / String / HardPointerId value.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  zhost::DimVarMap vars_;
};

ZHOST_SYMBOL_TABLE_ITERATOR(AcDbDimStyleTableIterator, AcDbDimStyleTableRecord)

class AcDbDimStyleTable : public AcDbSymbolTable {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDimStyleTable);
  AcDbDimStyleTable();
  ~AcDbDimStyleTable() override;
  ZHOST_SYMBOL_TABLE_MEMBERS(AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)
};
