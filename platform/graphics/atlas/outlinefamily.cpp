#include "platform/graphics/outlinefamily.h"

// Every face of the atlas was drawn from an outline face, and a family it lacks is drawn in
// one of them.
bool IsOutlineFamily(const std::string& /*family*/) { return true; }
