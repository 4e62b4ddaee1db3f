// Keyboard and text translation of the SDL backend: pure functions, no display needed.
#pragma once

#include <string>

// The VK_ code of an SDL key code: letters as 'A'..'Z', digits as '0'..'9', the keys named
// in backend.h; 0 for every key the platform does not know.
int VirtualKeyOf(int sdlKeycode);
