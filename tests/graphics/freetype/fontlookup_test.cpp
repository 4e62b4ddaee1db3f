// Font look-up through fontconfig, which the cache lets go once the default family's styles
// are known.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/fontcache.h"

namespace {

TFont Font(const std::string& family, TFontStyles style)
{
    TFont font;
    font.Name = family;
    font.Style = style;
    font.Height = 15;
    return font;
}

TEST(FontLookup, FamiliesBesideTheDefaultAreFoundAfterTheCacheLetsFontconfigGo)
{
    const std::string defaultFamily = TFont{}.Name;
    TFontFace* regular = FindFontFace(Font(defaultFamily, 0));
    ASSERT_NE(regular, nullptr);
    // Looked up after fontconfig was let go: it is read again.
    const struct {
        const char* family;
        TFontStyles style;
    } others[] = {{"Liberation Mono", 0}, {"Liberation Serif", fsBold | fsItalic}, {"DejaVu Sans", fsItalic}};
    for (const auto& other : others) {
        TFontFace* face = FindFontFace(Font(other.family, other.style));
        ASSERT_NE(face, nullptr) << other.family;
        EXPECT_EQ(face->FamilyName(), other.family);
    }
    EXPECT_EQ(FindFontFace(Font(defaultFamily, fsBold | fsItalic))->FamilyName(), regular->FamilyName());
}

} // namespace
