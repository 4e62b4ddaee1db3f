// What the program plays, as it leaves the program: SDL's disk audio driver writes the device's
// samples into a named pipe, read here as they come, with the time each piece came.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

class TSoundTap {
public:
    explicit TSoundTap(std::string fifo); // makes the pipe and reads it until destroyed
    ~TSoundTap();
    TSoundTap(const TSoundTap&) = delete;
    TSoundTap& operator=(const TSoundTap&) = delete;

    const std::string& Path() const { return path_; }
    // Where a wave's samples (the device's format) came, from byte from on: the byte and the
    // ms after the tap began at which it came; nothing if they never came.
    struct TFound {
        std::size_t End = 0; // the byte after the samples
        double Ms = 0;
    };
    std::optional<TFound> Find(std::span<const std::uint8_t> samples, std::size_t from) const;
    // The same where the samples came through another resampler than SDL's: the first place
    // from byte from on whose samples correlate with these by at least minimum (1: the same
    // wave but for its loudness).
    std::optional<TFound> FindAlike(std::span<const std::uint8_t> samples, std::size_t from, double minimum) const;

    // A RIFF WAVE converted to the device's format as the program converts it (signed 16-bit,
    // one channel, 44100 Hz).
    static std::vector<std::uint8_t> DeviceSamples(std::span<const std::uint8_t> wave);

private:
    void Read();
    // Where the byte at offset came: ms after the tap began. Under the lock.
    double ArrivalMs(std::size_t offset) const;

    std::string path_;
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::pair<std::size_t, double>> pieces_; // first byte, ms it came
    bool stopping_ = false;
    std::thread reader_;
};
