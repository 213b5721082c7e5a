// Header variables and symbol tables of a DXF file.
#include "host/db/DxfTablesReader.h"

#include <cmath>
#include <memory>
#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLinetypeTable.h"
#include "host/db/AcDbObjectPointer.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/db/DimVarTable.h"
#include "host/db/DxfReadContext.h"

namespace zhost {

namespace {

// Converts the style obliquing angle, which group 50 gives in degrees, to radians.
const double kPi = 3.14159265358979323846;

// ReadDxfHeader remembers only these header variables and passes over every other one. Names are
// compared after DxfUpper, so the list is in upper case.
const wchar_t* const kKeptHeader[] = {L"$ACADVER",  L"$HANDSEED", L"$INSUNITS", L"$CLAYER",    L"$TEXTSTYLE",
                                      L"$DIMSTYLE", L"$CELTYPE",  L"$CECOLOR",  L"$TEXTSIZE",  L"$TILEMODE",
                                      L"$LTSCALE",  L"$CELTSCALE", L"$CELWEIGHT", L"$DIMSCALE", L"$DWGCODEPAGE"};

// Compares the name exactly against each listed name; the caller upper-cases it first.
bool IsKept(const std::wstring& name) {
  for (const wchar_t* k : kKeptHeader)
    if (name == k) return true;
  return false;
}

// Accepts exactly the listed values and refuses any other number, such as 7 or 300. The ordinary
// weights are in hundredths of a millimetre, and -3, -2 and -1 are the special values.
bool IsLineWeight(int w) {
  static const int kWeights[] = {-3, -2, -1, 0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100,
                                 106, 120, 140, 158, 200, 211};
  for (int k : kWeights)
    if (k == w) return true;
  return false;
}

// Returns the record of the given name and creates it in the table when the cache has none. The
// cache key is the upper-cased name, so "walls" read after "WALLS" returns the first id. A null id
// comes back when the table cannot be opened for write or refuses the record, and nothing is
// cached then.
template <class Table, class Record>
AcDbObjectId FindOrAdd(DxfReadContext& ctx, AcDbObjectId tableId, std::map<std::wstring, AcDbObjectId>& cache,
                       const std::wstring& name) {
  auto it = cache.find(DxfUpper(name));
  if (it != cache.end()) return it->second;
  // A name the table refuses is rewritten and looked up again under the new name. The original
  // spelling is cached to the same id, so later references to it meet the same record.
  if (!AcDbSymbolTableRecord::IsValidName(name, true)) {
    std::wstring usable = name;
    // Each forbidden character becomes an underscore, except an asterisk in first place: "*A/B"
    // becomes "*A_B".
    for (size_t k = 0; k < usable.size(); ++k)
      if ((k > 0 || usable[k] != L'*') && std::wstring(L"<>/\\\":;?*,=`").find(usable[k]) != std::wstring::npos)
        usable[k] = L'_';
    // An empty or all-blank name becomes "_"; the result is then cut to 255 characters.
    if (usable.empty() || usable.find_first_not_of(L' ') == std::wstring::npos) usable = L"_";
    usable = usable.substr(0, 255);
    ctx.report.renamed[name] = usable;
    AcDbObjectId id = FindOrAdd<Table, Record>(ctx, tableId, cache, usable);
    ctx.remember(cache, name, id);
    return id;
  }
  Table* table = nullptr;
  if (acdbOpenObject(table, tableId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
  std::unique_ptr<Record> rec(new Record);
  rec->setNameDirect(name);
  AcDbObjectId id;
  // On success the table owns the record, so the pointer is released and only closed. On failure
  // the unique_ptr deletes the record and the id is cleared.
  if (table->add(id, rec.get()) == Acad::eOk) rec.release()->close();
  else id.setNull();
  table->close();
  if (!id.isNull()) ctx.remember(cache, name, id);
  return id;
}

// Built by ReadDxfTables from NextDxfRecord: from is one past the record's 0 group, and to is the
// next 0 group.
struct Range {
  size_t from, to;  // [from, to): the groups of one record after its 0 group
};

// The record name is the first group 2 in the range. An empty string means there is none, and each
// reader handles that case itself.
std::wstring RecordName(DxfReadContext& ctx, Range r) {
  for (size_t i = r.from; i < r.to; ++i)
    if (ctx.groups[i].code == 2) return ctx.text(i);
  return L"";
}

// Groups that belong to nested structures of a record ({ACAD_REACTORS ...}, extended data) are
// not its fields.
template <class Fn>
void ForFields(DxfReadContext& ctx, Range r, Fn fn) {
  for (size_t i = r.from; i < r.to; ++i) {
    const int code = ctx.groups[i].code;
    // Extended data comes last in a record, so the first group 1000 or above ends the fields.
    if (code >= 1000) return;
    // A 102 group starting with "{" opens a nested list. i moves to its first closing "}" group,
    // or to the range's last group when none closes it, and the continue steps past that group;
    // lists nested inside it are not tracked.
    if (code == 102 && !ctx.groups.value(i).empty() && ctx.groups.value(i)[0] == '{') {
      while (i + 1 < r.to && !(ctx.groups[i + 1].code == 102 && ctx.groups.value(i + 1) == "}")) ++i;
      ++i;
      continue;
    }
    fn(i, code);
  }
}

// Maps the record's file handle to the id the record got here, so that ResolvePending can find it
// later. The handle is the first group with the given code, and a handle that reads as 0 is not
// stored.
void RememberHandle(DxfReadContext& ctx, Range r, int code, AcDbObjectId id) {
  for (size_t i = r.from; i < r.to; ++i)
    if (ctx.groups[i].code == code) {
      if (uint64_t h = ctx.handle(i)) ctx.recordsByHandle[h] = id;
      return;
    }
}

// The context looks the record up by name or creates it; the fields then overwrite its properties
// in file order.
void ReadLayer(DxfReadContext& ctx, Range r) {
  std::wstring name = RecordName(ctx, r);
  if (name.empty()) ctx.damaged(r.from, L"a layer has no name");
  AcDbObjectId id = ctx.layer(name);
  AcDbObjectPointer<AcDbLayerTableRecord> rec(id, AcDb::kForWrite);
  if (!rec.object()) return;
  ForFields(ctx, r, [&](size_t i, int code) {
    switch (code) {
      case 70: {
        // Bit 1 freezes the layer and bit 4 locks it; no other bits are read. Flags 5 give a
        // frozen, locked layer.
        int flags = ctx.int16(i);
        rec.object()->setIsFrozen((flags & 1) != 0);
        rec.object()->setIsLocked((flags & 4) != 0);
        break;
      }
      case 62: {
        // A negative colour number marks an off layer and its magnitude is the colour index; 0 or
        // anything above 255 falls back to 7. Example: -3 gives an off layer of colour 3.
        int c = ctx.int16(i);
        rec.object()->setIsOff(c < 0);
        int index = std::abs(c);
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(index >= 1 && index <= 255 ? index : 7));
        // An RGB colour set by an earlier 420 group is kept. A 420 group that comes after this one
        // overwrites the index colour.
        if (!(rec.object()->color().isByColor())) rec.object()->setColor(color);
        break;
      }
      case 420: {
        // Group 420 packs the colour as 0xRRGGBB: 16744448 (0xFF8000) gives red 255, green 128,
        // blue 0.
        long long rgb = ctx.integer(i);
        AcCmColor color;
        color.setRGB(static_cast<Adesk::UInt8>((rgb >> 16) & 0xFF), static_cast<Adesk::UInt8>((rgb >> 8) & 0xFF),
                     static_cast<Adesk::UInt8>(rgb & 0xFF));
        rec.object()->setColor(color);
        break;
      }
      case 6: rec.object()->setLinetypeObjectId(ctx.linetype(ctx.text(i))); break;
      case 370: {
        int w = ctx.int16(i);
        // Only the non-negative listed weights are set; -1, -2, -3 and unlisted values leave the
        // record's weight as it was.
        if (IsLineWeight(w) && w >= 0) rec.object()->setLineWeight(static_cast<AcDb::LineWeight>(w));
        break;
      }
      case 290: rec.object()->setIsPlottable(ctx.int16(i) != 0); break;
      default: break;
    }
  });
}

// The handle is remembered so that dimension-style variables that name this linetype by handle can
// be resolved after the tables.
void ReadLinetype(DxfReadContext& ctx, Range r) {
  std::wstring name = RecordName(ctx, r);
  if (name.empty()) ctx.damaged(r.from, L"a linetype has no name");
  AcDbObjectId id = ctx.linetype(name);
  RememberHandle(ctx, r, 5, id);
  AcDbObjectPointer<AcDbLinetypeTableRecord> rec(id, AcDb::kForWrite);
  if (!rec.object()) return;
  // Dash lengths are gathered in file order and set after all the fields, because the count must
  // be set before each length.
  std::vector<double> dashes;
  ForFields(ctx, r, [&](size_t i, int code) {
    if (code == 3) rec.object()->setComments(ctx.text(i).c_str());
    if (code == 40) rec.object()->setPatternLength(ctx.real(i));
    if (code == 49) dashes.push_back(ctx.real(i));
  });
  rec.object()->setNumDashes(static_cast<int>(dashes.size()));
  for (size_t k = 0; k < dashes.size(); ++k) rec.object()->setDashLengthAt(static_cast<int>(k), dashes[k]);
}

void ReadTextStyle(DxfReadContext& ctx, Range r) {
  std::wstring name = RecordName(ctx, r);
  // Shape files loaded for linetypes are unnamed entries: nothing a text uses.
  if (name.empty()) return;
  AcDbObjectId id = FindOrAdd<AcDbTextStyleTable, AcDbTextStyleTableRecord>(ctx, ctx.db->textStyleTableId(),
                                                                            ctx.textStyles, name);
  // Remembered for handle references from dimension styles, as the linetype handle is.
  RememberHandle(ctx, r, 5, id);
  AcDbObjectPointer<AcDbTextStyleTableRecord> rec(id, AcDb::kForWrite);
  if (!rec.object()) return;
  ForFields(ctx, r, [&](size_t i, int code) {
    switch (code) {
      case 70: {
        int flags = ctx.int16(i);
        rec.object()->setIsShapeFile((flags & 1) != 0);
        rec.object()->setIsVertical((flags & 4) != 0);
        break;
      }
      case 40: rec.object()->setTextSize(ctx.real(i)); break;
      case 41: rec.object()->setXScale(ctx.real(i)); break;
      case 42: rec.object()->setPriorSize(ctx.real(i)); break;
      // Degrees to radians: 15 becomes about 0.2618.
      case 50: rec.object()->setObliquingAngle(ctx.real(i) * kPi / 180.0); break;
      // Only the low byte of the generation flags is kept.
      case 71: rec.object()->setFlagBits(static_cast<Adesk::UInt8>(ctx.int16(i) & 0xFF)); break;
      case 3: rec.object()->setFileName(ctx.text(i).c_str()); break;
      case 4: rec.object()->setBigFontFileName(ctx.text(i).c_str()); break;
      default: break;
    }
  });
}

// A handle-valued dimension-style variable that waits for the record it names. That record can
// come in a later table, so resolution waits until every table is read.
struct PendingRef {
  AcDbObjectId style;
  std::wstring name;
  int code;
  uint64_t handle;
};

void ReadDimStyle(DxfReadContext& ctx, Range r, std::vector<PendingRef>& pending) {
  std::wstring name = RecordName(ctx, r);
  if (name.empty()) ctx.damaged(r.from, L"a dimension style has no name");
  AcDbObjectId id = FindOrAdd<AcDbDimStyleTable, AcDbDimStyleTableRecord>(ctx, ctx.db->dimStyleTableId(),
                                                                          ctx.dimStyles, name);
  AcDbObjectPointer<AcDbDimStyleTableRecord> rec(id, AcDb::kForWrite);
  if (!rec.object()) return;
  ForFields(ctx, r, [&](size_t i, int code) {
    const DimVarInfo* var = FindDxfDimVar(code);
    if (!var) return;
    switch (var->kind) {
      case 'R': rec.object()->setDimVar(var->name, DimVarValue::Real(ctx.real(i), code)); break;
      case 'I': rec.object()->setDimVar(var->name, DimVarValue::Int(static_cast<Adesk::Int32>(ctx.integer(i)), code)); break;
      case 'S': rec.object()->setDimVar(var->name, DimVarValue::String(ctx.text(i), code)); break;
      case 'H':
        if (uint64_t h = ctx.handle(i)) pending.push_back(PendingRef{id, var->name, code, h});
        break;
      default: break;
    }
  });
}

// Looks the handle up first among the linetype and text-style records, then among the block
// records. A handle found in neither leaves the variable unset and is not reported.
void ResolvePending(DxfReadContext& ctx, const std::vector<PendingRef>& pending) {
  for (const PendingRef& p : pending) {
    auto it = ctx.recordsByHandle.find(p.handle);
    if (it == ctx.recordsByHandle.end()) {
      auto b = ctx.blockRecordsByHandle.find(p.handle);
      if (b == ctx.blockRecordsByHandle.end()) continue;
      it = b;
    }
    AcDbObjectPointer<AcDbDimStyleTableRecord> rec(p.style, AcDb::kForWrite);
    if (rec.object()) rec.object()->setDimVar(p.name, DimVarValue::Id(it->second, p.code));
  }
}

// The block record is created now, by name, so that handles to it can be resolved. Nameless
// records and those the context cannot create are ignored, and only the first group 5 is read.
void ReadBlockRecord(DxfReadContext& ctx, Range r) {
  std::wstring name = RecordName(ctx, r);
  if (name.empty()) return;
  AcDbObjectId id = ctx.block(name, true);
  if (id.isNull()) return;
  for (size_t i = r.from; i < r.to; ++i)
    if (ctx.groups[i].code == 5) {
      if (uint64_t h = ctx.handle(i)) ctx.blockRecordsByHandle[h] = id;
      break;
    }
}

}  // namespace

// Returns the index of the next 0 group strictly after i, or the group count when none follows, so
// callers always move forward.
size_t NextDxfRecord(const DxfReadContext& ctx, size_t i) {
  size_t n = ctx.groups.size();
  for (++i; i < n; ++i)
    if (ctx.groups[i].code == 0) return i;
  return n;
}

// Starts at the groups after the HEADER name and returns the index of the next 0 group, normally
// ENDSEC. For each kept variable it stores the index of the first value group, not the value
// itself. A name followed directly by 9 or 0 has no value and is not stored, and the value groups
// are skipped by the non-9 branch.
size_t ReadDxfHeader(DxfReadContext& ctx, size_t i, DxfHeader& header) {
  const size_t n = ctx.groups.size();
  while (i < n && ctx.groups[i].code != 0) {
    if (ctx.groups[i].code != 9) {
      ++i;
      continue;
    }
    std::wstring name = DxfUpper(ctx.text(i));
    ++i;
    if (i < n && ctx.groups[i].code != 0 && ctx.groups[i].code != 9 && IsKept(name)) {
      header.values[name] = i;
      if (name == L"$ACADVER") {
        std::wstring v = DxfUpper(ctx.text(i));
        ctx.report.version = v;
        // "AC1015" gives release 1015. Strings of release 1021 and later are decoded as UTF-8 and
        // earlier ones are not, so this must be set before any later text is decoded.
        if (v.size() >= 6 && v.compare(0, 2, L"AC") == 0) ctx.release = std::wcstol(v.c_str() + 2, nullptr, 10);
        ctx.decoder.setUtf8(ctx.release >= 1021);
      }
      // The handle seed is also read as a handle, besides the index kept in values.
      if (name == L"$HANDSEED") header.handseed = ctx.handle(i);
    }
  }
  return i;
}

size_t ReadDxfTables(DxfReadContext& ctx, size_t i) {
  const size_t n = ctx.groups.size();
  std::vector<PendingRef> pending;
  while (i < n && !ctx.groups.is(i, 0, "ENDSEC")) {
    // A record that is not TABLE where a table should start is reported at this group.
    if (!ctx.groups.is(i, 0, "TABLE")) ctx.damaged(i, L"a TABLE was expected here");
    // The table name is the group 2 right after TABLE. NextDxfRecord then skips the rest of the
    // table head, whatever groups it holds.
    const std::wstring table = i + 1 < n && ctx.groups[i + 1].code == 2 ? DxfUpper(ctx.text(i + 1)) : L"";
    i = NextDxfRecord(ctx, i);
    while (i < n && !ctx.groups.is(i, 0, "ENDTAB")) {
      // Meeting ENDSEC, a new TABLE or EOF before ENDTAB is reported as an unclosed table.
      if (ctx.groups.is(i, 0, "ENDSEC") || ctx.groups.is(i, 0, "TABLE") || ctx.groups.is(i, 0, "EOF"))
        ctx.damaged(i, L"the table " + table + L" is not closed by ENDTAB");
      const std::wstring type = DxfUpper(DxfTypeName(ctx.groups.value(i)));
      size_t end = NextDxfRecord(ctx, i);
      Range r{i + 1, end};
      if (type == L"LAYER") ReadLayer(ctx, r);
      else if (type == L"LTYPE") ReadLinetype(ctx, r);
      else if (type == L"STYLE") ReadTextStyle(ctx, r);
      else if (type == L"DIMSTYLE") ReadDimStyle(ctx, r, pending);
      else if (type == L"APPID") ctx.ensureRegApp(RecordName(ctx, r));
      else if (type == L"BLOCK_RECORD") ReadBlockRecord(ctx, r);
      else ++ctx.report.skippedTables[type];
      i = end;
    }
    // The groups ran out inside the table; the pending references are still resolved below.
    if (i >= n) break;
    i = NextDxfRecord(ctx, i);  // past ENDTAB
  }
  // Resolved only here, after every table, so that references to records in later tables are
  // found.
  ResolvePending(ctx, pending);
  return i;
}

// Applies the stored header values, and each name is resolved through the context's lookups. The
// value lambda returns the stored group index, or -1 for a variable the file lacked.
void ApplyDxfHeader(DxfReadContext& ctx, const DxfHeader& header) {
  AcDbDatabase* db = ctx.db;
  auto value = [&](const wchar_t* name) -> long {
    auto it = header.values.find(name);
    return it == header.values.end() ? -1 : static_cast<long>(it->second);
  };
  long i = -1;
  if ((i = value(L"$CLAYER")) >= 0) db->setClayer(ctx.layer(ctx.text(i)));
  if ((i = value(L"$TEXTSTYLE")) >= 0) db->setTextstyle(ctx.textStyle(ctx.text(i)));
  if ((i = value(L"$DIMSTYLE")) >= 0) db->setDimstyle(ctx.dimStyle(ctx.text(i)));
  if ((i = value(L"$CELTYPE")) >= 0) db->setCeltype(ctx.linetype(ctx.text(i)));
  if ((i = value(L"$CECOLOR")) >= 0) {
    int c = ctx.int16(i);
    AcCmColor color;
    // 0 is ByBlock, 256 is ByLayer and 1 to 255 is an index colour. Anything else, such as -5 or
    // 300, becomes ByLayer.
    if (c == 0) color.setByBlock();
    else if (c == 256) color.setByLayer();
    else if (c >= 1 && c <= 255) color.setColorIndex(static_cast<Adesk::UInt16>(c));
    else color.setByLayer();
    db->setCecolor(color);
  }
  if ((i = value(L"$TEXTSIZE")) >= 0) db->setTextsize(ctx.real(i));
  if ((i = value(L"$TILEMODE")) >= 0) db->setTilemode(ctx.int16(i) != 0);
  if ((i = value(L"$INSUNITS")) >= 0) {
    int u = ctx.int16(i);
    // Unit codes outside 0 to 20 are ignored.
    if (u >= 0 && u <= 20) db->setInsunits(static_cast<AcDb::UnitsValue>(u));
  }
  if ((i = value(L"$LTSCALE")) >= 0) db->setLtscale(ctx.real(i));
  if ((i = value(L"$CELTSCALE")) >= 0) db->setCeltscale(ctx.real(i));
  if ((i = value(L"$CELWEIGHT")) >= 0) {
    int w = ctx.int16(i);
    // Unlike a layer's weight, the negative special weights are accepted here.
    if (IsLineWeight(w)) db->setCelweight(static_cast<AcDb::LineWeight>(w));
  }
  if ((i = value(L"$DIMSCALE")) >= 0) db->setDimscale(ctx.real(i));
}

}  // namespace zhost
