#include "platform/graphics/outlinefamily.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "buttons/xbutton.h"
#include "tests/buttons/buttonform.h" // CrispArial

namespace {

// A one-glyph bitmap font, the kind that cannot be turned.
constexpr const char* kBitmapFont = R"(STARTFONT 2.1
FONT -lv-LvBitmapProbe-medium-r-normal--8-80-75-75-c-80-iso10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 8 8 0 0
STARTPROPERTIES 3
FAMILY_NAME "LvBitmapProbe"
FONT_ASCENT 8
FONT_DESCENT 0
ENDPROPERTIES
CHARS 1
STARTCHAR A
ENCODING 65
SWIDTH 1000 0
DWIDTH 8 0
BBX 8 8 0 0
BITMAP
FF
81
81
FF
81
81
81
81
ENDCHAR
ENDFONT
)";

// While it lives, fontconfig knows nothing but that bitmap font (the system's configuration
// rejects bitmap fonts altogether); nothing may draw text meanwhile.
class BitmapOnlyFonts {
public:
    // A file of this process's own: the tests run side by side, and FreeType maps the file,
    // so another process rewriting it under a reader ends that reader with SIGBUS.
    BitmapOnlyFonts()
        : original_(FcConfigReference(nullptr)),
          path_(std::string(LV_BINARY_DIR) + "/lvbitmapprobe-" + std::to_string(getpid()) + ".bdf")
    {
        std::ofstream(path_) << kBitmapFont;
        FcConfig* probe = FcConfigCreate();
        added_ = FcConfigAppFontAddFile(probe, reinterpret_cast<const FcChar8*>(path_.c_str())) == FcTrue;
        FcConfigSetCurrent(probe);
        FcConfigDestroy(probe);
    }
    ~BitmapOnlyFonts()
    {
        FcConfigSetCurrent(original_);
        FcConfigDestroy(original_);
        std::remove(path_.c_str());
    }
    BitmapOnlyFonts(const BitmapOnlyFonts&) = delete;
    BitmapOnlyFonts& operator=(const BitmapOnlyFonts&) = delete;
    bool Added() const { return added_; }

private:
    FcConfig* original_;
    std::string path_;
    bool added_ = false;
};

TEST(FontRotation, OnlyOutlineFamiliesTurn)
{
    EXPECT_TRUE(IsOutlineFamily("Arial"));
    BitmapOnlyFonts fonts;
    ASSERT_TRUE(fonts.Added());
    EXPECT_FALSE(IsOutlineFamily("LvBitmapProbe"));
}

TEST(FontRotation, VerticalButtonFallsBackToArialAndHorizontalTakesTheFontAgain)
{
    TXButton button(nullptr); // on no form: nothing is drawn while the fonts are swapped
    TFont font = CrispArial(16);
    font.Name = "LvBitmapProbe";
    button.SetFont(font);
    {
        BitmapOnlyFonts fonts;
        ASSERT_TRUE(fonts.Added());
        button.SetKind(xbtnVertical);
    }
    EXPECT_EQ(button.FaceFont().Name, "Arial");
    EXPECT_EQ(button.FaceFont().Orientation, 900);
    button.SetKind(xbtnHorizontal);
    EXPECT_EQ(button.FaceFont().Name, "LvBitmapProbe");
    EXPECT_EQ(button.FaceFont().Orientation, 0);
}

} // namespace
