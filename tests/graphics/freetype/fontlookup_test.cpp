// Font look-up through fontconfig, which the cache lets go once the default family's styles
// are known.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/graphics/fontcache.h"
#include "platform/graphics/freetype/knownfaces.h"
#include "tests/support/scratchfolder.h"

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

// A family is offered only where its regular face is; a missing style is made from it.
TEST(KnownFaces, EachFamilyThereGivesItsStyleOrTheRegularFaceMadeIntoIt)
{
    const std::string folder = MakeScratchFolder("lvt-knownfaces-");
    auto file = [&](const char* name) { return folder + "/" + name; };
    for (const char* name : {"a.ttf", "a-b.ttf", "c.ttf"})
        std::ofstream(file(name)) << "x";
    const std::vector<TKnownFaces> families{
        {file("gone.ttf"), file("gone-b.ttf"), "", ""},        // not there: skipped
        {file("a.ttf"), file("a-b.ttf"), file("a-i.ttf"), ""}, // bold only beside the regular face
        {file("c.ttf"), "", "", ""},
    };
    struct TCase {
        bool bold, italic;
        std::string first;
        bool madeBold, madeItalic;
    };
    const TCase cases[] = {
        {false, false, file("a.ttf"), false, false},
        {true, false, file("a-b.ttf"), false, false},
        {false, true, file("a.ttf"), false, true},
        {true, true, file("a.ttf"), true, true},
    };
    for (const TCase& c : cases) {
        const std::vector<TFaceFile> found = KnownFaceFiles(families, c.bold, c.italic);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_TRUE(found[0].found && found[1].found);
        EXPECT_EQ(found[0].path, c.first) << c.bold << c.italic;
        EXPECT_EQ(found[0].synthesizeBold, c.madeBold) << c.bold << c.italic;
        EXPECT_EQ(found[0].synthesizeItalic, c.madeItalic) << c.bold << c.italic;
        EXPECT_EQ(found[1].path, file("c.ttf"));
    }
    EXPECT_TRUE(KnownFaceFiles({}, false, false).empty());
    std::filesystem::remove_all(folder);
}

} // namespace
