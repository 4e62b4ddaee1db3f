// Reading cursor files (.cur), icon files (.ico) and animated cursor files (RIFF "ACON")
// straight from memory.
// All answer std::nullopt for anything malformed: truncated data, sizes or offsets that
// point past their container, absurd counts, unsupported image kinds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/graphics/cursorimage.h"

// A .cur file; the first image of its directory, which must be an uncompressed 32-bit
// bitmap with its AND mask. The hot spot comes from the directory entry. Images without
// any alpha take their transparency from the AND mask.
std::optional<TCursorImage> ParseCursorFile(std::span<const std::uint8_t> bytes);

// The size x size picture of an icon file (.ico), if it holds one as an uncompressed 32-bit
// bitmap (pictures stored as PNG are passed over). The hot spot is (0, 0).
std::optional<TCursorImage> ParseIconFile(std::span<const std::uint8_t> bytes, int size);

// An animated cursor: the "anih" header, a LIST "fram" of "icon" chunks (cursor files),
// and optional "rate" and "seq " tables. The result lists one frame per display slot at
// a common rate: steps are put in sequence order, and steps of differing lengths are
// repeated so that every slot lasts RateJiffies.
std::optional<TAnimatedCursor> ParseAnimatedCursor(std::span<const std::uint8_t> bytes);
