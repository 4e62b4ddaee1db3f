// The program's embedded resources: sounds, pictures, cursors, the busy pointer, the
// rules text and the icon, looked up by type and name without regard to case.
//
// They are part of the program's file. On Linux they lie outside what is loaded into
// memory, so that the 1.2 MB of them take no resident pages: a lookup reads the bytes of
// the one resource from the file, for the caller to decode or copy and then let go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct TResourceEntry {
    std::string_view Type; // "WAVE", "BITMAP", "CURSOR", "RCDATA", "ICON"
    std::string_view Name; // upper case as stored, e.g. "TASTE"
    std::size_t Offset;    // of the whole file (WAV, BMP, CUR, ANI, text, ICO) among the embedded bytes
    std::size_t Size;
};

// The bytes of a resource; empty when there is none of that type and name (or, which
// never happens to a whole program, its file cannot be read).
// "Taste" finds "TASTE", "yellow" finds "YELLOW".
std::vector<std::uint8_t> FindResource(std::string_view type, std::string_view name);

// Every embedded resource.
std::span<const TResourceEntry> ResourceEntries();

// The embedded bytes [offset, offset + size), read where the system keeps them; empty
// when they cannot be read.
std::vector<std::uint8_t> ReadEmbeddedBytes(std::size_t offset, std::size_t size);
