// The system's headers for this folder's .cpp files, included before any header of ours.
// <windows.h> defines macros named like parts of our platform layer (CreateWindow,
// PlaySound, RGB, the VK_ keys ...); they go here, and the code calls the W functions by name.
// The system layer's own header brings <windows.h> without the macros both layers meet.
#pragma once

#include "platform/os/windows/systemapi.h"

#include <mmsystem.h>

#undef CreateWindow
#undef PlaySound
#undef MessageBox
#undef FindResource
#undef VK_BACK
#undef VK_TAB
#undef VK_RETURN
#undef VK_ESCAPE
#undef VK_SPACE
#undef VK_LEFT
#undef VK_UP
#undef VK_RIGHT
#undef VK_DOWN
#undef near
#undef far

// Handles travel through our headers as plain pointers.
template <typename Handle> Handle As(void* handle) { return static_cast<Handle>(handle); }
