/*
 * Walks the chunks of a RIFF WAVE held in memory, takes the byte rate from the format chunk and
 * divides the size of the data chunk by it.
 */
#include "platform/backend/common/wavelength.h"

#include <algorithm>
#include <cstring>

std::uint32_t WaveLengthMs(std::span<const std::uint8_t> wave)
{
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(wave[at]) | static_cast<std::uint32_t>(wave[at + 1]) << 8
               | static_cast<std::uint32_t>(wave[at + 2]) << 16 | static_cast<std::uint32_t>(wave[at + 3]) << 24;
    };
    if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 || std::memcmp(wave.data() + 8, "WAVE", 4) != 0) {
        return 0;
    }
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= wave.size()) {
        const std::uint32_t size = u32(at + 4);
        if (std::memcmp(wave.data() + at, "fmt ", 4) == 0 && at + 20 <= wave.size()) {
            byteRate = u32(at + 16);
        } else if (std::memcmp(wave.data() + at, "data", 4) == 0) {
            if (byteRate == 0) {
                return 0;
            }
            // A size field larger than what is left is cut to the bytes present. 22050 bytes at
            // 44100 per second give 500 ms, and a single byte gives 1.
            const std::uint64_t bytes = std::min<std::uint64_t>(size, wave.size() - (at + 8));
            return static_cast<std::uint32_t>((bytes * 1000 + byteRate - 1) / byteRate);
        }
        // A chunk of odd size is followed by a pad byte: size 5 advances by 14.
        at += 8 + size + (size & 1);
    }
    return 0;
}
