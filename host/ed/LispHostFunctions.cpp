// LISP functions that reach the host: loading files and applications, system variables, the
// file and colour dialogs.
#include <algorithm>

#include "host/ed/ColorIndexDialog.h"
#include "host/ed/LispInterpreter.h"
#include "host/ed/SysVars.h"
#include "host/mfc/FileDialog.h"
#include "host/rx/AcRxDynamicLinker.h"

namespace zhost {
namespace lisp {
namespace {

using Args = std::vector<ValuePtr>;

// Returns the value of the file's last expression; on failure, a second argument is returned in
// place of raising the error.
ValuePtr Load(Interpreter& lisp, const Args& a) {
  NeedArgs(a, 1, 2);
  const std::wstring& path = StringArg(a, 0);
  ValuePtr last;
  std::wstring error;
  if (lisp.loadFile(path, &last, &error)) return last;
  if (a.size() == 2) return a[1];
  throw LispError{error};
}

// Always returns nil; a failure raises an error only when it comes with error text.
ValuePtr VlLoadAll(Interpreter& lisp, const Args& a) {
  NeedArgs(a, 1, 1);
  std::wstring error;
  if (!lisp.loadIntoAllDrawings(StringArg(a, 0), &error)) {
    if (!error.empty()) throw LispError{error};
    return nullptr;
  }
  return nullptr;
}

// Returns the name given on success; no linker counts as failure, and the optional second argument
// is then returned instead of an error.
ValuePtr ArxLoad(Interpreter&, const Args& a) {
  NeedArgs(a, 1, 2);
  const std::wstring& name = StringArg(a, 0);
  AcRxDynamicLinker* linker = Linker();
  bool ok = linker && linker->loadModule(name.c_str(), false, true);
  if (ok) return a[0];
  if (a.size() == 2) return a[1];
  throw LispError{L"arxload of \"" + name + L"\" failed"};
}

ValuePtr ArxUnload(Interpreter&, const Args& a) {
  NeedArgs(a, 1, 2);
  const std::wstring& name = StringArg(a, 0);
  AcRxDynamicLinker* linker = Linker();
  bool ok = linker && linker->unloadModule(name.c_str(), false, true);
  if (ok) return a[0];
  if (a.size() == 2) return a[1];
  throw LispError{L"arxunload of \"" + name + L"\" failed"};
}

// Lists the loaded application names; without a linker the list is empty.
ValuePtr Arx(Interpreter&, const Args& a) {
  NeedArgs(a, 0, 0);
  std::vector<ValuePtr> names;
  if (AcRxDynamicLinker* linker = Linker())
    for (const auto& n : linker->loadedApps()) names.push_back(Str(n));
  return List(names);
}

// nil for a variable that cannot be read; any type other than text or real comes back as an
// integer.
ValuePtr GetVar(Interpreter&, const Args& a) {
  NeedArgs(a, 1, 1);
  SysVarValue v;
  if (SysVars::instance().get(StringArg(a, 0), v) != RTNORM) return nullptr;
  if (v.type == RTSTR) return Str(v.s);
  if (v.type == RTREAL) return Real(v.r);
  return Int(static_cast<int32_t>(v.i));
}

// An unknown name fails before the value is looked at; only text, integers and reals are accepted,
// and the value given is returned.
ValuePtr SetVar(Interpreter&, const Args& a) {
  NeedArgs(a, 2, 2);
  const std::wstring& name = StringArg(a, 0);
  if (!SysVars::instance().has(name)) throw LispError{L"unknown system variable: \"" + name + L"\""};
  SysVarValue v;
  if (a[1] && a[1]->type == Type::kString) v = SysVarValue::Text(a[1]->s);
  else if (a[1] && a[1]->type == Type::kInt) v = SysVarValue::Int(a[1]->i);
  else if (a[1] && a[1]->type == Type::kReal) v = SysVarValue::Real(a[1]->r);
  else throw LispError{L"bad argument type: " + Prin1(a[1])};
  if (SysVars::instance().set(name, v) != RTNORM)
    throw LispError{L"the system variable \"" + name + L"\" refuses the value " + Prin1(a[1])};
  return a[1];
}

// (getfiled title default ext flags): a file dialog for names with the extension; flags bit 1
// asks for a new file (a save dialog that asks before replacing one), otherwise the file must
// exist. The chosen path, or nil when cancelled.
ValuePtr GetFiled(Interpreter&, const Args& a) {
  NeedArgs(a, 4, 4);
  const std::wstring& title = StringArg(a, 0);
  std::wstring ext = StringArg(a, 2);
  int flags = static_cast<int>(NumberArg(a, 3));
  bool save = (flags & 1) != 0;
  // The filter is one description and pattern pair ending in two NULs: ext "dwg" gives "*.dwg",
  // "*.dwg", and an empty ext gives "*".
  std::wstring filter = (ext.empty() ? L"*" : L"*." + ext) + L'\0' + (ext.empty() ? L"*" : L"*." + ext) + L'\0' + L'\0';
  std::wstring file = StringArg(a, 1);
  // The buffer starts with the default name and has at least 4 * MAX_PATH characters, enough for
  // the dialog to write the chosen path back into.
  file.resize(std::max<size_t>(file.size() + 1, 4 * MAX_PATH), L'\0');
  OPENFILENAMEW ofn;
  ofn.lpstrTitle = title.c_str();
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = &file[0];
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST;
  if (!(save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) return nullptr;
  return Str(ofn.lpstrFile);
}

// (acad_colordlg index [flag]): the index colour dialog; a nil flag forbids ByBlock and ByLayer.
// The chosen index, or nil when cancelled.
ValuePtr AcadColorDlg(Interpreter&, const Args& a) {
  NeedArgs(a, 1, 2);
  int color = static_cast<int>(NumberArg(a, 0));
  // ByBlock and ByLayer are allowed unless a nil second argument is given.
  bool meta = a.size() < 2 || !IsNil(a[1]);
  if (!acedSetColorDialog(color, meta, 7)) return nullptr;
  return Int(color);
}

}  // namespace

// Binds each LISP name to its function in this interpreter.
void RegisterHostBuiltins(Interpreter& lisp) {
  lisp.defineBuiltin(L"load", Load);
  lisp.defineBuiltin(L"vl-load-all", VlLoadAll);
  lisp.defineBuiltin(L"arxload", ArxLoad);
  lisp.defineBuiltin(L"arxunload", ArxUnload);
  lisp.defineBuiltin(L"arx", Arx);
  lisp.defineBuiltin(L"getvar", GetVar);
  lisp.defineBuiltin(L"setvar", SetVar);
  lisp.defineBuiltin(L"getfiled", GetFiled);
  lisp.defineBuiltin(L"acad_colordlg", AcadColorDlg);
}

}  // namespace lisp
}  // namespace zhost
