// The glyph atlas's bytes (platform/graphics/glyphatlas.h) from the faces of a text engine.
#pragma once

#include <cstdint>
#include <vector>

#include "gamefaces.h"
#include "platform/graphics/fontcache.h"

using TBytes = std::vector<std::uint8_t>;

// Appends one face as the engine's face draws it: its metrics, its missing glyph, and each of
// the characters that it draws otherwise than as its missing glyph.
void AppendAtlasFace(TBytes& out, TFontFace& face, const TFaceToDraw& spec);

// The atlas's header for faceCount faces, followed by their bytes.
TBytes AtlasFile(std::uint16_t faceCount, const TBytes& faces);
