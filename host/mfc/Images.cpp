// Image handles that stand for icon and bitmap resources.
#include "host/mfc/Images.h"

#include <cstdint>

#include "host/mfc/Resources.h"
#include "host/win/LastError.h"

namespace {

// A handle is a tag above the 16 bits of the resource id: no pointer is ever that small.
const uintptr_t kIconTag = 0x1C0000;
// Tags differ between icons and bitmaps, so ImageResourceId can reject a handle by its upper bits
// alone.
const uintptr_t kBitmapTag = 0x2B0000;
const uintptr_t kTagMask = ~static_cast<uintptr_t>(0xFFFF);

// A MAKEINTRESOURCE name carries the id in the pointer value itself, so the id is that value cut
// to UINT.
UINT IdOf(LPCWSTR name) { return static_cast<UINT>(reinterpret_cast<uintptr_t>(name)); }

HANDLE Tagged(uintptr_t tag, UINT id) { return reinterpret_cast<HANDLE>(tag | id); }

HANDLE Load(HINSTANCE instance, LPCWSTR name, UINT type) {
  if (!name || !IS_INTRESOURCE(name) || (type != IMAGE_ICON && type != IMAGE_BITMAP)) {
    // Error choice: an integer id with an unsupported type gets ERROR_RESOURCE_TYPE_NOT_FOUND; a
    // null or string name gets ERROR_RESOURCE_NAME_NOT_FOUND.
    SetLastError(name && IS_INTRESOURCE(name) ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  UINT id = IdOf(name);
  bool icon = type == IMAGE_ICON;
  // With no instance, ids 32512 to 32516 (the IDI_* icons) are answered without looking at any
  // module's resources.
  if (!instance && icon && id >= 32512 && id <= 32516) return Tagged(kIconTag, id);
  const auto& script = *zhost::ModuleResources(instance);
  bool found = icon ? script.icons.count(id) > 0 : script.bitmaps.count(id) > 0;
  if (!found) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Example: icon id 101 gives 0x1C0000 | 0x65, the handle value 0x1C0065.
  return Tagged(icon ? kIconTag : kBitmapTag, id);
}

}  // namespace

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) { return static_cast<HICON>(Load(instance, name, IMAGE_ICON)); }

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int, int, UINT) { return Load(instance, name, type); }

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) { return static_cast<HBITMAP>(Load(instance, name, IMAGE_BITMAP)); }

// Handles own nothing, so destroying only reports whether a handle was given.
BOOL DestroyIcon(HICON icon) { return icon ? TRUE : FALSE; }

namespace zhost {

UINT ImageResourceId(HANDLE image) {
  uintptr_t value = reinterpret_cast<uintptr_t>(image);
  uintptr_t tag = value & kTagMask;
  // Example: 0x1C0065 masks to tag 0x1C0000, an icon tag, so the id is 0x65 = 101; any other upper
  // bits give 0.
  return tag == kIconTag || tag == kBitmapTag ? static_cast<UINT>(value & 0xFFFF) : 0;
}

}  // namespace zhost
