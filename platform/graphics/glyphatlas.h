// Faces read from a glyph atlas: the glyphs FreeType rasterised at build time (tools/fontgen)
// for every family, style, size and quality the program draws, for a build without FreeType.
//
// The atlas, little-endian:
//   "LVGA", u16 version, u16 face count, then per face:
//     u8 length + family as the face key has it (lower case), u8 length + the face's own family,
//     u16 pixel height, u8 flags (kAtlasBold, kAtlasItalic, kAtlasMono, kAtlasPartial),
//     i16 ascent, descent, underline top, underline thickness, strike-out top, strike-out thickness,
//     u16 glyph count, per glyph u16 code point, i16 advance, i16 left, i16 top, u16 width, u16 height
//     (the first glyph is the one drawn for a character not in the atlas, code point kAtlasMissing;
//     the others follow in rising code points),
//     u32 coverage bytes, then each glyph's coverage in the same order: a byte a pixel, or in
//     mono faces a bit a pixel (highest bit first), rows top to bottom without padding.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/facekey.h"
#include "platform/graphics/fontcache.h"

inline constexpr char kAtlasMagic[4] = {'L', 'V', 'G', 'A'};
inline constexpr std::uint16_t kAtlasVersion = 1;
inline constexpr std::uint8_t kAtlasBold = 1;
inline constexpr std::uint8_t kAtlasItalic = 2;
inline constexpr std::uint8_t kAtlasMono = 4;
inline constexpr std::uint8_t kAtlasPartial = 8; // holds only the characters of one text
inline constexpr std::uint16_t kAtlasMissing = 0xFFFF;

// Where one face's records lie in the atlas.
struct TAtlasFaceRecord {
    TFaceKey Key;
    bool Partial = false;
    std::string FamilyName;
    TFontMetrics Metrics;
    std::span<const std::uint8_t> Glyphs;   // glyph count x kAtlasGlyphBytes
    std::span<const std::uint8_t> Coverage; // every glyph's coverage
};

inline constexpr std::size_t kAtlasGlyphBytes = 12;

// The faces of an atlas, looked up as the FreeType engine looks up a font, with these
// substitutions where the atlas lacks the face: a family it does not hold is drawn in its
// first face's family (as fontconfig puts its default family in place of an unknown one);
// a style, size or quality it does not hold is drawn in the nearest face that it does and that
// holds all its characters: the same style before the same quality before the nearest height,
// the smaller of two as near; a crisp face it lacks is a smooth one drawn in two colours, its
// pixels set from half coverage on.
// A character the atlas does not hold is drawn as the face's missing glyph, as FreeType
// draws one the face's file does not hold.
class TGlyphAtlas {
public:
    // Reads the atlas; one that is damaged or of another version holds no faces.
    explicit TGlyphAtlas(std::span<const std::uint8_t> bytes);
    ~TGlyphAtlas();
    TGlyphAtlas(const TGlyphAtlas&) = delete;
    TGlyphAtlas& operator=(const TGlyphAtlas&) = delete;

    std::size_t FaceCount() const { return records_.size(); }
    const TFaceKey& FaceKey(std::size_t i) const { return records_[i].Key; }
    bool Partial(std::size_t i) const { return records_[i].Partial; }
    // The face for the font; nullptr only in an atlas without faces. Faces live as long as the atlas.
    TFontFace* Find(const TFont& font);
    // Whether the atlas holds the font's face itself, without substitution.
    bool Holds(const TFont& font) const;

private:
    std::size_t NearestRecord(const TFaceKey& key) const;

    std::vector<TAtlasFaceRecord> records_;
    std::vector<std::unique_ptr<TFontFace>> opened_; // two per record, smooth and crisp, made at their first use
    std::map<TFaceKey, TFontFace*> found_;
};

// The atlas the build generated (tools/fontgen), linked into the atlas engine's programs and
// into the tests that compare it with FreeType.
std::span<const std::uint8_t> EmbeddedGlyphAtlas();
