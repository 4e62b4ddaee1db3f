// Whether a font family can be drawn turned by 90 degrees: only outline faces can.
#pragma once

#include <string>

// True when the best face the system finds for the family (fontconfig, or the Windows
// font mapper) is an outline (scalable) face.
bool IsOutlineFamily(const std::string& family);
