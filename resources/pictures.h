// The program's pictures and pointers, read from its embedded resources.
#pragma once

#include <string_view>

#include "platform/graphics/bitmap.h"

// The BITMAP resource of that name; an empty bitmap when there is none.
TBitmap ResourceBitmap(std::string_view name);

// Registers screen cursor n from the CURSOR resource of that name; false (n unchanged)
// when the resource is missing or unreadable.
bool RegisterResourceCursor(int n, std::string_view name);
