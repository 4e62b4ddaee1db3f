// Faces found by their files where fontconfig offers none that can be read (a configuration
// without font folders, a cache that lists files since removed): the families the program asks
// for look like these, where Debian's fonts-liberation2, fonts-liberation and fonts-dejavu-core
// put them.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/freetype/facefile.h"

struct TKnownFaces {
    std::string regular, bold, italic, boldItalic;
};

// In the order they are tried; tests replace them before the first look-up.
std::vector<TKnownFaces>& KnownFaces();

// For each family whose regular face is there, in their order, the file for the style: the
// style's own face where the family has it, else the regular one made bold or slanted.
std::vector<TFaceFile> KnownFaceFiles(const std::vector<TKnownFaces>& families, bool bold, bool italic);
