#include "platform/backend/sdl/sdlalsaquiet.h"

#if LV_HAVE_ALSA
// ALSA's error header uses va_list without its header.
#include <cstdarg>

#include <alsa/error.h>

namespace {

extern "C" void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void QuietAlsaErrors() { snd_lib_error_set_handler(&DropAlsaError); }

#else

void QuietAlsaErrors() {}

#endif
