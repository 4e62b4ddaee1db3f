#include "platform/backend/sdl/sdlsound.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/backend/sdl/sdlalsaquiet.h"

namespace {

constexpr int kFrequency = 44100;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
// Every sound of the program is mono: the device takes them so (SDL spreads them over the
// speakers), and a mono sound at the device's rate is kept unconverted, at half the bytes.
constexpr int kChannels = 1;
constexpr int kBufferFrames = 1024; // about 23 ms: a click starts without a lag
// A blocking sound never waits longer than its length and this much for the device.
constexpr Uint32 kSyncGraceMs = 1000;
// Sounds played one after the other (a foundation's cards, a deal, clicks) find the device
// open. A drop after a longer drag opens it again: measured with SDL's ALSA and dummy drivers,
// opening and closing take 0.1 to 0.3 ms of processor time, while the audio thread's wake-ups
// take 0.7 to 1.9 ms for every second the device stays open in silence.
constexpr Uint32 kCloseAfterMs = 500;

bool Before(Uint32 a, Uint32 b) { return static_cast<Sint32>(a - b) < 0; }

} // namespace

TSDLSound::TSDLSound(std::uint32_t finishedEvent, const TTickClock& clock, std::function<void()> wake)
    : finishedEvent_(finishedEvent), wake_(std::move(wake)), clock_(clock)
{
}

TSDLSound::~TSDLSound()
{
    CloseDevice();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (ended_ != nullptr) {
        SDL_DestroySemaphore(ended_);
    }
}

bool TSDLSound::OpenDevice()
{
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = kFormat;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &TSDLSound::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, so the format is ours.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        return false;
    }
    frequency_ = have.freq;
    format_ = have.format;
    channels_ = have.channels;
    silence_ = have.silence;
    return true;
}

// The subsystem stays up between sounds, so that the next one opens its device at once.
bool TSDLSound::InitAndOpen()
{
    if (!subsystem_) {
        QuietAlsaErrors();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        subsystem_ = true;
    }
    if (OpenDevice()) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
}

bool TSDLSound::EnsureDevice()
{
    if (device_ != 0) {
        return true;
    }
    if (silent_) {
        return false;
    }
    if (ended_ == nullptr) {
        ended_ = SDL_CreateSemaphore(0);
    }
    if (InitAndOpen()) {
        return true;
    }
    // Without a device SDL does not fall back by itself. The dummy driver keeps the timing
    // of blocking sounds; without it the program is silent.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (InitAndOpen()) {
        return true;
    }
    silent_ = true;
    return false;
}

void TSDLSound::CloseDevice()
{
    if (device_ == 0) {
        return;
    }
    SDL_CloseAudioDevice(device_); // joins the audio thread
    device_ = 0;
    samples_ = {};
    playing_ = false;
    closeScheduled_ = false;
}

bool TSDLSound::Convert(std::span<const std::uint8_t> wave, std::vector<std::uint8_t>& samples) const
{
    SDL_RWops* bytes = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (bytes == nullptr || SDL_LoadWAV_RW(bytes, 1, &spec, &data, &length) == nullptr) {
        return false;
    }
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, format_,
                                        static_cast<Uint8>(channels_), frequency_);
    if (built < 0) {
        SDL_FreeWAV(data);
        return false;
    }
    samples.assign(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
    std::memcpy(samples.data(), data, length);
    SDL_FreeWAV(data);
    if (built == 1) {
        cvt.buf = samples.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            return false;
        }
        samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        samples.resize(length);
    }
    samples.shrink_to_fit();
    // Whole frames only: a partial one would shift every later frame's channels.
    const std::size_t frame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
    samples.resize(samples.size() / frame * frame);
    return !samples.empty();
}

std::uint32_t TSDLSound::LengthMs(std::size_t bytes) const
{
    const std::size_t frame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
    return static_cast<std::uint32_t>(bytes / frame * 1000 / static_cast<std::size_t>(frequency_));
}

void TSDLSound::Play(std::span<const std::uint8_t> wave, TSoundMode mode)
{
    Stop();
    if (wave.empty() || !EnsureDevice()) {
        return;
    }
    std::vector<std::uint8_t> samples;
    if (!Convert(wave, samples)) {
        ScheduleClose(); // a sound that cannot be read is not played, like a missing device
        return;
    }
    const std::uint32_t lengthMs = LengthMs(samples.size());
    // Ends reported before belong to the old sound.
    while (SDL_SemTryWait(ended_) == 0) {
    }
    SDL_LockAudioDevice(device_);
    samples_ = std::move(samples);
    position_ = 0;
    loop_ = mode == TSoundMode::Loop;
    playing_ = true;
    closeScheduled_ = false;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    if (mode == TSoundMode::Sync) {
        // Blocks the thread without touching the event queue, as the platform's own does.
        SDL_SemWaitTimeout(ended_, lengthMs + kSyncGraceMs);
    }
}

void TSDLSound::Stop()
{
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    const bool was = playing_;
    playing_ = false;
    std::vector<std::uint8_t> freed;
    freed.swap(samples_);
    SDL_UnlockAudioDevice(device_);
    if (was) {
        ScheduleClose();
    }
}

void TSDLSound::Ended()
{
    if (device_ == 0) {
        return;
    }
    std::vector<std::uint8_t> freed;
    SDL_LockAudioDevice(device_);
    const bool idle = !playing_;
    if (idle) {
        freed.swap(samples_);
    }
    SDL_UnlockAudioDevice(device_);
    if (idle) {
        ScheduleClose();
    }
}

void TSDLSound::ScheduleClose()
{
    closeScheduled_ = true;
    closeAt_ = clock_.Ticks() + kCloseAfterMs;
}

bool TSDLSound::CloseDue(std::uint32_t& tick) const
{
    if (device_ == 0 || !closeScheduled_) {
        return false;
    }
    tick = closeAt_;
    return true;
}

void TSDLSound::CloseIfDue(std::uint32_t now)
{
    if (device_ != 0 && closeScheduled_ && !Before(now, closeAt_) && !Playing()) {
        CloseDevice();
    }
}

bool TSDLSound::Playing() const
{
    if (device_ == 0) {
        return false;
    }
    SDL_LockAudioDevice(device_);
    const bool playing = playing_;
    SDL_UnlockAudioDevice(device_);
    return playing;
}

void TSDLSound::Fill(void* self, std::uint8_t* stream, int length)
{
    static_cast<TSDLSound*>(self)->FillLocked(stream, length);
}

// On the audio thread, with the device locked by SDL.
void TSDLSound::FillLocked(std::uint8_t* stream, int length)
{
    auto out = static_cast<std::size_t>(length);
    while (playing_ && out > 0) {
        const std::size_t n = std::min(out, samples_.size() - position_);
        std::memcpy(stream, samples_.data() + position_, n);
        stream += n;
        out -= n;
        position_ += n;
        if (position_ < samples_.size()) {
            continue;
        }
        if (loop_) {
            position_ = 0;
            continue;
        }
        playing_ = false;
        SDL_SemPost(ended_);
        SDL_Event e{};
        e.type = finishedEvent_;
        SDL_PushEvent(&e);
        if (wake_) {
            wake_();
        }
    }
    std::memset(stream, silence_, out);
}
