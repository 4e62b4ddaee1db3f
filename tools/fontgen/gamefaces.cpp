#include "gamefaces.h"

#include <array>
#include <string>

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
    TFaceSpec{17, kRegular},        // counters, "Weiter", rules of the first card set (13 points)
    TFaceSpec{17, kBold},           //   and their emphasis
    TFaceSpec{17, kItalic},
    TFaceSpec{19, kRegular}, // the main window's font, rules of the third card set (14 points)
    TFaceSpec{19, kBold},    //   and their emphasis, "Einstellungen"
    TFaceSpec{19, kItalic},
    TFaceSpec{20, kRegular}, // rules of the second card set (15 points)
    TFaceSpec{20, kBold},    //   and their emphasis, the version
    TFaceSpec{20, kItalic},
    TFaceSpec{21, kBold}, // dialog labels
    // The splash's name, 44 points: looked for smooth, drawn crisp.
    TFaceSpec{59, kRegular, TFontQuality::fqDefault, kSplashName},
    TFaceSpec{59, kRegular, TFontQuality::fqNonAntialiased, kSplashName},
};

// 0x80..0x9F of Windows-1252 that are characters.
constexpr std::array<char32_t, 27> kHighPrintable{
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178,
};

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::vector<char32_t> Windows1252Characters()
{
    std::vector<char32_t> characters;
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        characters.push_back(c);
    }
    characters.insert(characters.end(), kHighPrintable.begin(), kHighPrintable.end());
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        characters.push_back(c);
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
