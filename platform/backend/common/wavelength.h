// The playing time of a RIFF WAVE file, for backends that must wait for a sound themselves.
#pragma once

#include <cstdint>
#include <span>

// Milliseconds of the data chunk at the format's byte rate, rounded up; 0 for anything that
// is no readable wave.
std::uint32_t WaveLengthMs(std::span<const std::uint8_t> wave);
