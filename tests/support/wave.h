// A RIFF WAVE file of silence for the sound tests: mono PCM in the canonical 44-byte layout
// the program's own sounds have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// `samples` samples of `bitsPerSample` (8 or 16) at `rate` a second: 8000 8-bit samples last a
// second, as do 8000 16-bit ones.
inline std::vector<std::uint8_t> SilentWave(std::uint32_t rate, std::uint16_t bitsPerSample, std::uint32_t samples)
{
    const std::uint16_t blockAlign = bitsPerSample / 8;
    const std::uint32_t dataBytes = samples * blockAlign;
    // Silence: the middle of the range, unsigned for 8 bits, signed for 16.
    std::vector<std::uint8_t> wave(44 + dataBytes, bitsPerSample == 8 ? 0x80 : 0x00);
    auto tag = [&](std::size_t at, const char* t) {
        for (std::size_t i = 0; i < 4; ++i)
            wave[at + i] = static_cast<std::uint8_t>(t[i]);
    };
    auto put = [&](std::size_t at, std::uint32_t v, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i)
            wave[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    tag(0, "RIFF");
    put(4, 36 + dataBytes, 4);
    tag(8, "WAVE");
    tag(12, "fmt ");
    put(16, 16, 4);
    put(20, 1, 2); // PCM
    put(22, 1, 2); // mono
    put(24, rate, 4);
    put(28, rate * blockAlign, 4);
    put(32, blockAlign, 2);
    put(34, bitsPerSample, 2);
    tag(36, "data");
    put(40, dataBytes, 4);
    return wave;
}
