/*
 * Offers font files from a fixed, replaceable list of families, testing at each call which of them
 * can be read. KnownFaceFiles gives at most one file per family and keeps the list's order, so the
 * caller can try them in turn.
 */
#include "platform/graphics/freetype/knownfaces.h"

#include <unistd.h>

namespace {

bool Readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

} // namespace

std::vector<TKnownFaces>& KnownFaces()
{
    // Callers get this very list and not a copy, so what they change holds for later calls.
    static std::vector<TKnownFaces> families{
        {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
         "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
         "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
         "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf"},
        {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
         "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
         "/usr/share/fonts/truetype/liberation/LiberationSans-Italic.ttf",
         "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"},
    };
    return families;
}

std::vector<TFaceFile> KnownFaceFiles(const std::vector<TKnownFaces>& families, bool bold, bool italic)
{
    std::vector<TFaceFile> files;
    for (const TKnownFaces& family : families) {
        // The regular face is the fallback for the other styles, so a family without it is left
        // out even if the styled file is there.
        if (!Readable(family.regular))
            continue;
        const std::string& styled =
            bold ? (italic ? family.boldItalic : family.bold) : (italic ? family.italic : family.regular);
        TFaceFile file;
        file.found = true;
        if (Readable(styled)) {
            file.path = styled;
        } else {
            file.path = family.regular;
            // Both flags follow the request: bold italic without its own file is made from the
            // regular face with both effects, even where a bold file exists.
            file.synthesizeBold = bold;
            file.synthesizeItalic = italic;
        }
        files.push_back(file);
    }
    return files;
}
