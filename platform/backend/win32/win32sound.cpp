// Sound of TWin32Backend: the system plays one wave from memory at a time.
#include "platform/backend/win32/win32system.h"

#include "platform/backend/win32/win32backend.h"

#include "platform/backend/common/wavelength.h"

void TWin32Backend::StopPlaying() { PlaySoundW(nullptr, nullptr, 0); }

void TWin32Backend::PlaySound(const std::string&, std::span<const std::uint8_t> wave, TSoundMode mode)
{
    // The system reads an asynchronous sound from our memory while it plays: it is stopped
    // before the memory changes hands.
    StopPlaying();
    sound_.assign(wave.begin(), wave.end());
    if (sound_.empty()) {
        return;
    }
    const auto* bytes = reinterpret_cast<LPCWSTR>(sound_.data());
    DWORD flags = SND_MEMORY | SND_NODEFAULT;
    switch (mode) {
    case TSoundMode::Sync: flags |= SND_SYNC; break;
    case TSoundMode::Async: flags |= SND_ASYNC; break;
    case TSoundMode::Loop: flags |= SND_ASYNC | SND_LOOP; break;
    }
    const bool played = PlaySoundW(bytes, nullptr, flags) != FALSE;
    // Without a device a blocking sound fails at once; the game's pacing waits for it all
    // the same (no events are looked at, as while it plays).
    if (!played && mode == TSoundMode::Sync) {
        Sleep(WaveLengthMs(wave));
    }
}

void TWin32Backend::StopSound() { StopPlaying(); }
