// Helpers shared by this folder's .cpp files; include after win32system.h.
#pragma once

#include <string>

#include "platform/graphics/cursorimage.h"

const wchar_t* Win32WindowClass();

// UTF-8 to the system's UTF-16; broken sequences become U+FFFD.
std::wstring Widen(const std::string& utf8);

// An icon (fIcon) or a cursor with the picture's hot spot from straight-alpha ARGB pixels;
// null for an empty or malformed picture.
HICON CreateIconFromImage(const TCursorImage& image, bool icon);

// Whether the system is Wine (its ntdll names its version).
bool RunsUnderWine();
