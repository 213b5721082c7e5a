// Icons and bitmaps of a module's resources as handles (LoadIconW, LoadImageW, LoadBitmapW) and
// the system's predefined icons (IDI_*). Without a screen an image has no pixels: its handle
// stands for the resource, so the dialog print can name the icon a button or static shows.
// Handles of resources are shared, as LoadIcon's are: destroying them does nothing.
#pragma once

#include "host/mfc/Dialog.h"
#include "host/win/WinTypes.h"

#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x0000
#define LR_LOADTRANSPARENT 0x0020
#define LR_DEFAULTSIZE 0x0040
#define LR_SHARED 0x8000
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_ERROR MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_WARNING MAKEINTRESOURCEW(32515)
#define IDI_INFORMATION MAKEINTRESOURCEW(32516)
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L

// The icon `name` (MAKEINTRESOURCE id) of `instance`; with no instance one of the IDI_* icons.
// Null with ERROR_RESOURCE_NAME_NOT_FOUND when there is none (named resources are not kept).
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// IMAGE_ICON or IMAGE_BITMAP of `instance` (sizes and flags do not matter without a screen).
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
BOOL DestroyIcon(HICON icon);
inline HICON LoadIcon(HINSTANCE i, LPCWSTR n) { return LoadIconW(i, n); }
inline HANDLE LoadImage(HINSTANCE i, LPCWSTR n, UINT t, int cx, int cy, UINT f) { return LoadImageW(i, n, t, cx, cy, f); }
inline HBITMAP LoadBitmap(HINSTANCE i, LPCWSTR n) { return LoadBitmapW(i, n); }

namespace zhost {

// The resource id an image handle stands for; 0 for a handle that came from elsewhere.
UINT ImageResourceId(HANDLE image);

}  // namespace zhost
