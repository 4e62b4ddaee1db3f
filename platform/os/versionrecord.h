// The program's version, kept as a fixed record in an ELF section of its own so that it
// can be read from the file without running it.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* kVersionSection = ".lvversion";
constexpr std::uint32_t kVersionSignature = 0xFEEF04BD;
constexpr std::uint32_t kVersionRecordLayout = 0x00010000;

// Each version is four 16-bit numbers a.b.c.d kept as two words: (a << 16 | b), (c << 16 | d).
constexpr std::uint32_t VersionWord(std::uint16_t high, std::uint16_t low)
{
    return static_cast<std::uint32_t>(high) << 16 | low;
}

// Little-endian, 4-byte aligned, no padding: the layout in the file.
struct TVersionRecord {
    std::uint32_t signature;
    std::uint32_t layout;
    std::uint32_t fileVersionMS;
    std::uint32_t fileVersionLS;
    std::uint32_t productVersionMS;
    std::uint32_t productVersionLS;
};
static_assert(sizeof(TVersionRecord) == 24);

// "major.minor" of the file version recorded in `FileName` (a 64-bit little-endian ELF
// file), or "" when the file has no record or is not such a file.
std::string GetVersion(const std::string& FileName);
