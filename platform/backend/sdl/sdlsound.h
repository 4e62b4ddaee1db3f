// The SDL backend's sound: one RIFF WAVE at a time through SDL's own audio device.
//
// The device is opened for a sound and closed a short while after the last one has ended,
// so that no audio thread wakes the program while it is quiet; a sound that follows soon
// finds it still open and starts without a gap. Every wave is converted once to the
// device's format; the converted copy is freed once the sound has ended.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/common/tickclock.h"

struct SDL_semaphore;

class TSDLSound {
public:
    // finishedEvent: the SDL event type pushed when a sound ends by itself; wake (if any) is
    // called on the audio thread after it, for an event loop that does not wait in SDL.
    // clock: the backend's, whose ticks CloseDue and CloseIfDue speak of.
    TSDLSound(std::uint32_t finishedEvent, const TTickClock& clock, std::function<void()> wake = {});
    ~TSDLSound();
    TSDLSound(const TSDLSound&) = delete;
    TSDLSound& operator=(const TSDLSound&) = delete;

    void Play(std::span<const std::uint8_t> wave, TSoundMode mode);
    void Stop();
    // For the event loop: a sound has ended (its finished event arrived).
    void Ended();
    // The tick when the idle device is to be closed, if it is open and nothing plays.
    bool CloseDue(std::uint32_t& tick) const;
    void CloseIfDue(std::uint32_t now);

    bool Playing() const;
    bool DeviceOpen() const { return device_ != 0; }

private:
    static void Fill(void* self, std::uint8_t* stream, int length);
    void FillLocked(std::uint8_t* stream, int length);
    bool EnsureDevice();
    bool InitAndOpen();
    bool OpenDevice();
    void CloseDevice();
    bool Convert(std::span<const std::uint8_t> wave, std::vector<std::uint8_t>& samples) const;
    std::uint32_t LengthMs(std::size_t bytes) const;
    void ScheduleClose();

    std::uint32_t finishedEvent_;
    std::function<void()> wake_;
    bool silent_ = false;      // neither a real nor the dummy device can be opened
    bool subsystem_ = false;   // SDL's audio is initialised
    std::uint32_t device_ = 0; // SDL_AudioDeviceID, 0 while closed
    int frequency_ = 0;        // the device's format
    std::uint16_t format_ = 0;
    int channels_ = 0;
    std::uint8_t silence_ = 0;
    SDL_semaphore* ended_ = nullptr;
    bool closeScheduled_ = false;
    const TTickClock& clock_;
    std::uint32_t closeAt_ = 0;

    // Shared with the audio thread: only under the device's lock.
    std::vector<std::uint8_t> samples_;
    std::size_t position_ = 0;
    bool loop_ = false;
    bool playing_ = false;
};
