// The system's headers for this folder's .cpp files, included before any header of ours:
// <windows.h> defines macros named like functions of our system layer.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef ReplaceFile
#undef FreeModule
#undef RGB
#undef GetRValue
#undef GetGValue
#undef GetBValue
#undef DrawText
#undef TextOut
