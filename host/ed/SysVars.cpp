// The system-variable table and the ADS functions over it.
#include "host/ed/SysVars.h"

#include "host/ed/DrawingVariables.h"
#include "host/ed/EditorReactor.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UpperCase.h"
#include "host/rx/AcRxDynamicLinker.h"
#include "host/win/Console.h"

namespace zhost {

namespace {

// An integer variable accepts either integer kind; store relies on this for its conversions.
bool IsIntType(short type) { return type == RTSHORT || type == RTLONG; }
bool IsPointType(short type) { return type == RTPOINT || type == RT3DPOINT; }

// The user's choice of SDI (0 or 1); while an application that is not MDI-aware is loaded,
// the host is single-drawing and SDI reads 2 (or 3 when the user chose 1).
int& UserSdi() {
  // Starts at 0 and is changed only by the SDI setter. The getter adds 2 while an application that
  // is not MDI-aware is loaded: a user choice of 1 then reads 3.
  static int sdi = 0;
  return sdi;
}

}  // namespace

// Built on first use; the constructor defines every variable before any get or set.
SysVars& SysVars::instance() {
  static SysVars vars;
  return vars;
}

SysVars::SysVars() {
  // There is no setter, so CMDNAMES is read-only and is recomputed on each read.
  defineComputed(L"CMDNAMES", RTSTR, [] { return SysVarValue::Text(CommandProcessor::instance().activeCommandNames()); });
  defineComputed(
      L"SDI", RTSHORT,
      [] {
        AcRxDynamicLinker* linker = Linker();
        bool forced = linker && linker->anyNotMdiAware();
        return SysVarValue::Int(forced ? 2 + UserSdi() : UserSdi());
      },
      [](const SysVarValue& v) {
        AcRxDynamicLinker* linker = Linker();
        // Only 0 and 1 can be written, so the forced readings 2 and 3 cannot be set back. This
        // check comes before the linker is asked.
        if (v.i != 0 && v.i != 1) return RTERROR;
        if (linker && linker->anyNotMdiAware()) {
          Console::instance().print(L"\nSDI cannot change while an application that is not MDI-aware is loaded.");
          return RTERROR;
        }
        UserSdi() = static_cast<int>(v.i);
        return RTNORM;
      });
  // The one model view shows the plan view of the world: its direction is the world's z axis,
  // given in the current UCS.
  defineComputed(L"VIEWDIR", RT3DPOINT, [] {
    AcGeVector3d dir = WorldToUcs(AcGeVector3d::kZAxis);
    return SysVarValue::Point(dir.x, dir.y, dir.z);
  });
  // Each validate lambda runs in store after the value has been converted to the variable's type.
  define(L"TILEMODE", SysVarValue::Int(1), false, [](const SysVarValue& v) { return v.i == 0 || v.i == 1; });
  define(L"CVPORT", SysVarValue::Int(2), false, [](const SysVarValue& v) { return v.i >= 1 && v.i <= 32767; });
  define(L"CMDECHO", SysVarValue::Int(1), false, [](const SysVarValue& v) { return v.i == 0 || v.i == 1; });
  define(L"FILEDIA", SysVarValue::Int(1), false, [](const SysVarValue& v) { return v.i == 0 || v.i == 1; });
  define(L"PICKFIRST", SysVarValue::Int(1), false, [](const SysVarValue& v) { return v.i == 0 || v.i == 1; });
  // ERRNO and LASTPOINT have no validate, so any value of their type is taken.
  define(L"ERRNO", SysVarValue::Int(0));
  define(L"LASTPOINT", SysVarValue::Point(0, 0, 0));
  // The pick box is in drawing units here (no screen to measure pixels on).
  define(L"PICKBOX", SysVarValue::Int(3), false, [](const SysVarValue& v) { return v.i >= 0 && v.i <= 50; });
  define(L"APERTURE", SysVarValue::Int(10), false, [](const SysVarValue& v) { return v.i >= 1 && v.i <= 50; });
  // Running object snaps (bits of END 1, MID 2, CEN 4, NOD 8, QUA 16, INT 32 ...; 16384 off).
  define(L"OSMODE", SysVarValue::Int(0), false, [](const SysVarValue& v) { return v.i >= 0 && v.i <= 32767; });
  // Defined last. Because define assigns into the map, a drawing variable with the same name would
  // replace an entry above.
  DefineDrawingVariables(*this);
}

void SysVars::define(const std::wstring& name, const SysVarValue& initial, bool readOnly,
                     std::function<bool(const SysVarValue&)> validate) {
  // The type comes from the initial value; Int gives RTSHORT. Defining a name again replaces its
  // entry.
  vars_[UpperCase(name)] = Entry{initial.type, readOnly, initial, std::move(validate), {}, {}, L""};
}

void SysVars::defineComputed(const std::wstring& name, short type, std::function<SysVarValue()> getter,
                             std::function<int(const SysVarValue&)> setter, const std::wstring& valid) {
  // readOnly is derived only from whether a setter exists.
  bool readOnly = !setter;
  vars_[UpperCase(name)] = Entry{type, readOnly, SysVarValue(), {}, std::move(getter), std::move(setter), valid};
}

bool SysVars::has(const std::wstring& name) const { return vars_.count(UpperCase(name)) != 0; }

bool SysVars::readOnly(const std::wstring& name) const {
  auto it = vars_.find(UpperCase(name));
  return it != vars_.end() && it->second.readOnly;
}

std::wstring SysVars::validValues(const std::wstring& name) const {
  auto it = vars_.find(UpperCase(name));
  return it == vars_.end() ? L"" : it->second.valid;
}

int SysVars::get(const std::wstring& name, SysVarValue& value) const {
  auto it = vars_.find(UpperCase(name));
  if (it == vars_.end()) return RTERROR;
  // A computed variable calls its getter on each read. The type is forced to the entry's type,
  // whatever the getter or stored value carries.
  value = it->second.getter ? it->second.getter() : it->second.stored;
  value.type = it->second.type;
  return RTNORM;
}

int SysVars::set(const std::wstring& name, const SysVarValue& value) {
  // The value is stored first so reactors are told whether it took. Unknown names are refused by
  // store and produce no notification.
  const int result = store(name, value);
  // Applications hear of every attempt through acedSetVar, SETVAR or LISP, refused ones too.
  if (has(name)) {
    const std::wstring upper = UpperCase(name);
    const Adesk::Boolean success = result == RTNORM;
    acedEditor->notify([&](AcEditorReactor* r) { r->sysVarChanged(upper.c_str(), success); });
  }
  return result;
}

int SysVars::store(const std::wstring& name, const SysVarValue& value) {
  auto it = vars_.find(UpperCase(name));
  // Unknown and read-only names are refused before any type check.
  if (it == vars_.end() || it->second.readOnly) return RTERROR;
  Entry& e = it->second;
  SysVarValue v = value;
  if (IsIntType(e.type)) {
    // Integer variables check only the type here. A range is enforced only by validate or a
    // setter, so an RTLONG into an RTSHORT variable passes this step.
    if (!IsIntType(v.type)) return RTERROR;
  } else if (e.type == RTREAL) {
    // An integer given for a real variable is converted, for example 5 becomes 5.0; strings and
    // points are refused.
    if (IsIntType(v.type)) v.r = static_cast<double>(v.i);
    else if (v.type != RTREAL) return RTERROR;
  } else if (e.type == RTSTR && v.type != RTSTR) {
    return RTERROR;
  } else if (IsPointType(e.type)) {
    if (!IsPointType(v.type)) return RTERROR;
    // A 2D point given for a 3D variable gets z set to 0, so a stale z is not kept.
    if (v.type == RTPOINT && e.type == RT3DPOINT) v.p[2] = 0;
  }
  v.type = e.type;
  // A setter decides alone; validate is consulted only for stored variables.
  if (e.setter) return e.setter(v);
  if (e.validate && !e.validate(v)) return RTERROR;
  e.stored = v;
  return RTNORM;
}

// Skips the read-only flag, the type conversions, validate and the reactors. Computed variables
// are ignored because their getter would hide a stored value.
void SysVars::setInternal(const std::wstring& name, const SysVarValue& value) {
  auto it = vars_.find(UpperCase(name));
  if (it == vars_.end() || it->second.getter) return;
  it->second.stored = value;
  it->second.stored.type = it->second.type;
}

}  // namespace zhost

// A string value is a new allocation from acutNewString that the caller must free. RTLONG values
// are narrowed to 32 bits.
int acedGetVar(const ACHAR* sym, resbuf* result) {
  if (!sym || !result) return RTERROR;
  zhost::SysVarValue v;
  if (zhost::SysVars::instance().get(sym, v) != RTNORM) return RTERROR;
  result->restype = v.type;
  switch (v.type) {
    case RTSHORT: result->resval.rint = static_cast<short>(v.i); break;
    case RTLONG: result->resval.rlong = static_cast<int32_t>(v.i); break;
    case RTREAL: result->resval.rreal = v.r; break;
    case RTSTR: result->resval.rstring = acutNewString(v.s.c_str()); break;
    case RTPOINT:
    case RT3DPOINT:
      for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = v.p[i];
      break;
    default: return RTERROR;
  }
  return RTNORM;
}

// A null rstring is stored as an empty string. Any restype outside the six kinds is refused here,
// before the table is asked, so no reactor hears of it.
int acedSetVar(const ACHAR* sym, const resbuf* value) {
  if (!sym || !value) return RTERROR;
  zhost::SysVarValue v;
  v.type = value->restype;
  switch (value->restype) {
    case RTSHORT: v.i = value->resval.rint; break;
    case RTLONG: v.i = value->resval.rlong; break;
    case RTREAL: v.r = value->resval.rreal; break;
    case RTSTR: v.s = value->resval.rstring ? value->resval.rstring : L""; break;
    case RTPOINT:
    case RT3DPOINT:
      for (int i = 0; i < 3; ++i) v.p[i] = value->resval.rpoint[i];
      break;
    default: return RTERROR;
  }
  return zhost::SysVars::instance().set(sym, v);
}
