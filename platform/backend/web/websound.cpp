// One sound at a time through the page's Web Audio.
#include <emscripten.h>

#include "platform/backend/common/wavelength.h"
#include "platform/backend/web/webbackend.h"

void TWebBackend::PlaySound(const std::string& name, std::span<const std::uint8_t> wave, TSoundMode mode)
{
    lv_page_play_sound(name.c_str(), wave.data(), static_cast<int>(wave.size()), mode == TSoundMode::Loop);
    // Sync blocks for the sound's length, also where the page may not play it yet, so the
    // game keeps its pace; the page's input waits meanwhile.
    if (mode == TSoundMode::Sync)
        emscripten_sleep(WaveLengthMs(wave));
}

void TWebBackend::StopSound() { lv_page_stop_sound(); }
