// Whether a font family can be drawn turned by 90 degrees: only outline faces can.
#pragma once

#include <string>

// True when fontconfig's best face for the family is an outline (scalable) face.
bool IsOutlineFamily(const std::string& family);
