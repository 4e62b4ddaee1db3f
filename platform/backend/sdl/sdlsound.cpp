// Sound of TSDLBackend: one chunk on one mixer channel.
#include "platform/backend/sdl/sdlbackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

constexpr int channel = 0;
constexpr int chunkSamples = 1024; // about 23 ms at 44.1 kHz: clicks start without a lag
// A blocking sound never waits longer than its length and this much for the device.
constexpr Uint32 syncGraceMs = 1000;

// The mixer's end callback has no user data; it posts this semaphore and wakes the event
// loop with this event, which frees the finished sound (the callback itself must not).
SDL_semaphore* soundFinished = nullptr;
Uint32 soundFinishedEvent = 0;

void ChannelFinished(int)
{
    if (soundFinished != nullptr) {
        SDL_SemPost(soundFinished);
    }
    if (soundFinishedEvent != 0) {
        SDL_Event e{};
        e.type = soundFinishedEvent;
        SDL_PushEvent(&e);
    }
}

bool OpenDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, chunkSamples) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

Uint32 LengthMs(const Mix_Chunk& chunk)
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return 0;
    }
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<Uint32>(channels);
    const Uint64 frames = chunk.alen / frameBytes;
    return static_cast<Uint32>(frames * 1000 / static_cast<Uint64>(frequency));
}

} // namespace

bool TSDLBackend::EnsureAudio()
{
    if (audio_ != TAudioState::Unopened) {
        return audio_ == TAudioState::Open;
    }
    bool open = OpenDevice();
    if (!open) {
        // Without a device SDL does not fall back by itself. The dummy driver keeps the
        // timing of blocking sounds; without it the program is silent.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open = OpenDevice();
    }
    audio_ = open ? TAudioState::Open : TAudioState::Silent;
    if (open) {
        Mix_AllocateChannels(1);
        soundDone_ = SDL_CreateSemaphore(0);
        soundFinished = soundDone_;
        soundFinishedEvent = soundFinishedEventType_;
        Mix_ChannelFinished(ChannelFinished);
    }
    return open;
}

void TSDLBackend::HaltAndFreeChunk()
{
    Mix_HaltChannel(channel);
    if (chunk_ != nullptr) {
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    // Ends reported by the halt belong to the old sound.
    while (SDL_SemTryWait(soundDone_) == 0) {
    }
}

void TSDLBackend::PlaySound(const std::string&, std::span<const std::uint8_t> wave, TSoundMode mode)
{
    if (!EnsureAudio()) {
        return;
    }
    HaltAndFreeChunk();
    if (wave.empty()) {
        return;
    }
    SDL_RWops* bytes = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    chunk_ = bytes != nullptr ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
    if (chunk_ == nullptr) {
        return; // a sound that cannot be read is not played, like a missing device
    }
    const int loops = mode == TSoundMode::Loop ? -1 : 0;
    if (Mix_PlayChannel(channel, chunk_, loops) < 0) {
        return;
    }
    if (mode == TSoundMode::Sync) {
        // Blocks the thread without touching the event queue, as the platform's own does.
        SDL_SemWaitTimeout(soundDone_, LengthMs(*chunk_) + syncGraceMs);
    }
}

void TSDLBackend::ReleaseFinishedSound()
{
    // The device's converted copy of a sound is larger than the wave (the splash's tune
    // about 2 MB); it is not kept once nothing plays it.
    if (audio_ == TAudioState::Open && chunk_ != nullptr && Mix_Playing(channel) == 0) {
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
}

void TSDLBackend::StopSound()
{
    if (audio_ == TAudioState::Open) {
        Mix_HaltChannel(channel);
    }
}

void TSDLBackend::CloseAudio()
{
    if (audio_ != TAudioState::Open) {
        return;
    }
    HaltAndFreeChunk();
    Mix_ChannelFinished(nullptr);
    soundFinished = nullptr;
    soundFinishedEvent = 0;
    Mix_CloseAudio();
    SDL_DestroySemaphore(soundDone_);
    soundDone_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_ = TAudioState::Unopened;
}
