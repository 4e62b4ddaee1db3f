/*
 * Looks up embedded pictures and cursors by name and decodes their bytes, into a bitmap for the
 * caller or a cursor registered with Screen.
 */
#include "resources/pictures.h"

#include "platform/controls/screen.h"
#include "platform/graphics/cursorfile.h"
#include "resources/resources.h"

TBitmap ResourceBitmap(std::string_view name)
{
    TBitmap picture;
    picture.LoadFromBMP(FindResource("BITMAP", name));
    return picture;
}

bool RegisterResourceCursor(int n, std::string_view name)
{
    // Empty when the bytes do not parse; Screen is then not called.
    const auto image = ParseCursorFile(FindResource("CURSOR", name));
    return image && Screen->RegisterCursor(n, *image);
}
