#include "gamefaces.h"

#include <array>
#include <string>

#include "platform/graphics/windows1252.h"

namespace {

struct TFaceSpec {
    int height;
    TFontStyles style;
    TFontQuality quality = TFontQuality::fqDefault;
    const char32_t* only = nullptr; // the face's only text; all of Windows-1252 without
};

constexpr TFontStyles kRegular = 0;
constexpr TFontStyles kBold = fsBold;
constexpr TFontStyles kItalic = fsItalic;
constexpr const char32_t* kSplashName = U"Lorvanta";

// Underline and strike-out are drawn over the glyphs, so they need no faces of their own.
constexpr std::array kFaces{
    TFaceSpec{13, kRegular},        // a canvas's own font
    TFaceSpec{13, kBold | kItalic}, // hints
    TFaceSpec{15, kRegular},        // the settings legend, message boxes
    TFaceSpec{15, kBold},           // the foundations' legend, message boxes' headings
    TFaceSpec{16, kRegular},        // dialog buttons
    TFaceSpec{16, kBold},           // the splash's maker
    TFaceSpec{17, kRegular},        // counters, "Weiter", rules of the first card set (13 pt)
    TFaceSpec{17, kBold},           //   their bold emphasis
    TFaceSpec{17, kItalic},         //   their italic one
    TFaceSpec{19, kRegular},        // the main window, rules of the third card set (14 pt)
    TFaceSpec{19, kBold},           //   their bold emphasis, "Einstellungen"
    TFaceSpec{19, kItalic},         //   their italic one
    TFaceSpec{20, kRegular},        // rules of the second card set (15 pt)
    TFaceSpec{20, kBold},           //   their bold emphasis, the version
    TFaceSpec{20, kItalic},         //   their italic one
    TFaceSpec{21, kBold},           // dialog labels
    // The splash's name, 44 pt: looked for smooth, drawn crisp.
    TFaceSpec{59, kRegular, TFontQuality::fqDefault, kSplashName},
    TFaceSpec{59, kRegular, TFontQuality::fqNonAntialiased, kSplashName},
};

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::vector<char32_t> Windows1252Characters()
{
    std::vector<char32_t> characters;
    for (int b = 0x20; b <= 0xFF; ++b) {
        characters.push_back(Windows1252ToUnicode(static_cast<std::uint8_t>(b)));
    }
    characters.push_back(kReplacementCharacter);
    return characters;
}

} // namespace

std::vector<TFaceToDraw> GameFaces()
{
    std::vector<TFaceToDraw> faces;
    for (const TFaceSpec& spec : kFaces) {
        TFaceToDraw face; // in the program's family
        face.Font.Height = spec.height;
        face.Font.Style = spec.style;
        face.Font.Quality = spec.quality;
        face.Partial = spec.only != nullptr;
        face.Characters =
            face.Partial ? std::vector<char32_t>(spec.only, spec.only + std::char_traits<char32_t>::length(spec.only))
                         : Windows1252Characters();
        faces.push_back(std::move(face));
    }
    return faces;
}
