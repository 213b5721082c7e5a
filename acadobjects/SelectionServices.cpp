// The pickfirst set from ids, the ids of a selection set and the selection of objects by type.
#include "acadobjects/EntityServices.h"

#include "acadobjects/ServiceGuard.h"
#include "frame/MainPalette.h"
#include "host/ed/CommandLine.h"
#include "host/ed/SelectionSet.h"
#include "host/win/Window.h"
#include "ui/DlgMain.h"

namespace {

// A list of (group, string) pairs the caller frees: one type pattern, or either of two.
resbuf* TypeFilter(const wchar_t* pattern, const wchar_t* pattern2) {
  // An empty second pattern counts as none. With two patterns, the filter is wrapped in the -4
  // "<OR" and "OR>" markers so that either type matches. The trailing 0 ends the list.
  if (!pattern2 || !*pattern2) return acutBuildList(RTDXF0, pattern, 0);
  return acutBuildList(-4, L"<OR", RTDXF0, pattern, RTDXF0, pattern2, -4, L"OR>", 0);
}

}  // namespace

// Adding a null entity creates an empty set to add to. An id that cannot be converted or added
// prints a message and is skipped. The ids are removed outside the guard, so this happens even
// when the set could not be created.
void SetPickfirst(AcDbObjectIdArray& ids) {
  GuardedServiceVoid(L"SetPickfirst", [&] {
    ads_name set = {0, 0};
    if (acedSSAdd(nullptr, nullptr, set) != RTNORM) {
      acutPrintf(L"\nCannot add entity to selection set!");
      return;
    }
    for (int i = 0; i < ids.length(); ++i) {
      ads_name name = {0, 0};
      if (acdbGetAdsName(name, ids[i]) != Acad::eOk) {
        acutPrintf(L"\nCannot get entity name from objectID!");
        continue;
      }
      if (acedSSAdd(name, set, set) != RTNORM) acutPrintf(L"\nCannot add entity to selection set!");
    }
    if (acedSSSetFirst(set, nullptr) != RTNORM) acutPrintf(L"\nCannot set pickfirst selection set!");
    acedSSFree(set);
  });
  ids.removeAll();
}

// The length stays 0 when acedSSLength fails. The set is freed in every case, so the caller must
// not use it afterwards.
int TakeSelectionIds(const ads_name set, AcDbObjectIdArray& ids) {
  Adesk::Int32 length = 0;
  acedSSLength(set, &length);
  int count = 0;
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name name = {0, 0};
    AcDbObjectId id;
    if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
    ids.append(id);
    ++count;
  }
  acedSSFree(set);
  return count;
}

int SelectByType(AcDbObjectIdArray& ids, const wchar_t* prompt, const wchar_t* pattern, const wchar_t* pattern2) {
  if (!pattern || !*pattern) return 0;
  return GuardedService(L"SelectByType", 0, [&] {
    // `hidden` is true only when the palette was visible. Only then is it hidden, and it is shown
    // again after the pick only if it still exists. Otherwise the main window gets the focus.
    const bool hidden = dlgMyApp && dlgMyApp->IsWindowVisible();
    if (hidden)
      dlgMyApp->ShowWindow(SW_HIDE);
    else
      SetFocus(adsw_acadMainWnd());
    if (prompt && *prompt) acutPrintf(L"%s", prompt);
    resbuf* filter = TypeFilter(pattern, pattern2);
    ads_name set = {0, 0};
    // The count is 0 when acedSSGet fails, for example on a cancel or an empty pick.
    // TakeSelectionIds, which frees the set, runs only when a set was made.
    const int count = acedSSGet(nullptr, nullptr, nullptr, filter, set) == RTNORM ? TakeSelectionIds(set, ids) : 0;
    acutRelRb(filter);
    if (hidden && dlgMyApp) dlgMyApp->ShowWindow(SW_SHOW);
    return count;
  });
}
