// The program's embedded resources: sounds, pictures, cursors, the busy pointer, the
// rules text and the icon, looked up by type and name without regard to case.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct TResourceEntry {
    std::string_view Type;               // "WAVE", "BITMAP", "CURSOR", "RCDATA", "ICON"
    std::string_view Name;               // upper case as stored, e.g. "TASTE"
    std::span<const std::uint8_t> Bytes; // the whole file: WAV, BMP, CUR, ANI, text, ICO
};

// The bytes of a resource; empty when there is none of that type and name.
// "Taste" finds "TASTE", "yellow" finds "YELLOW".
std::span<const std::uint8_t> FindResource(std::string_view type, std::string_view name);

// Every embedded resource.
std::span<const TResourceEntry> ResourceEntries();
