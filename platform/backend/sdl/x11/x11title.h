// The legacy title of an X window (WM_NAME), for window managers and tools that read only it.
// SDL converts the UTF-8 title there from the process's locale, which is C here: each byte
// of a character beyond ASCII would become a Latin-1 character of its own.
#pragma once

#include <string>

#include "platform/backend/sdl/x11/x11window.h"

// WM_NAME as X wants it: STRING (Latin-1) where the title fits, COMPOUND_TEXT otherwise.
void SetX11LegacyTitle(const TX11Window& window, const std::string& utf8Title);
