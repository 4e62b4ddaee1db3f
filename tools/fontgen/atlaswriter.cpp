/*
 * Serialises font faces into the glyph atlas's binary form. AppendAtlasFace adds one block to a
 * buffer: names, height and flags, metrics, glyph records, then the coverage of those glyphs in
 * one run. AtlasFile puts the magic, version and face count before the collected blocks. A value
 * that Put16 or PutText cannot hold throws, which can leave a partly written face in the buffer.
 */
#include "atlaswriter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/graphics/facekey.h"
#include "platform/graphics/glyphatlas.h"

namespace {

void PutLittleEndian(TBytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Takes signed and unsigned values alike: -1 and 65535 both become FF FF, so a reader must know
// each field's signedness.
void Put16(TBytes& out, int value)
{
    if (value < -32768 || value > 65535) {
        throw std::runtime_error("glyph atlas: value " + std::to_string(value) + " does not fit");
    }
    PutLittleEndian(out, static_cast<std::uint32_t>(value) & 0xFFFF, 2);
}

void PutText(TBytes& out, const std::string& text)
{
    if (text.size() > 255) {
        throw std::runtime_error("glyph atlas: name too long");
    }
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

bool SameGlyph(const TGlyph& a, const TGlyph& b)
{
    return a.Advance == b.Advance && a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height
           && a.Coverage == b.Coverage;
}

// Smooth faces keep one byte per pixel. Crisp ones pack eight pixels to a byte, the first in the
// top bit, running on across rows without padding: 10 pixels give two bytes, the second using only
// its top two bits.
void PutCoverage(TBytes& out, const TGlyph& glyph, bool mono)
{
    if (!mono) {
        out.insert(out.end(), glyph.Coverage.begin(), glyph.Coverage.end());
        return;
    }
    std::uint8_t bits = 0;
    std::size_t p = 0;
    for (; p < glyph.Coverage.size(); ++p) {
        if (glyph.Coverage[p] != 0 && glyph.Coverage[p] != 255) {
            throw std::runtime_error("glyph atlas: a crisp face with grey pixels");
        }
        bits = static_cast<std::uint8_t>(bits | (glyph.Coverage[p] != 0 ? 0x80 >> (p & 7) : 0));
        if ((p & 7) == 7) {
            out.push_back(bits);
            bits = 0;
        }
    }
    if ((p & 7) != 0) {
        out.push_back(bits);
    }
}

} // namespace

void AppendAtlasFace(TBytes& out, TFontFace& face, const TFaceToDraw& spec)
{
    const TFaceKey key = FaceKeyOf(spec.Font);
    PutText(out, key.family);
    PutText(out, face.FamilyName());
    Put16(out, key.pixelHeight);
    out.push_back(static_cast<std::uint8_t>((key.bold ? kAtlasBold : 0) | (key.italic ? kAtlasItalic : 0)
                                            | (key.mono ? kAtlasMono : 0) | (spec.Partial ? kAtlasPartial : 0)));
    const TFontMetrics& m = face.Metrics();
    for (int value :
         {m.Ascent, m.Descent, m.UnderlineTop, m.UnderlineThickness, m.StrikeOutTop, m.StrikeOutThickness}) {
        Put16(out, value);
    }
    // U+FFFF is no character: every face draws it as its missing glyph.
    const TGlyph missing = face.Glyph(kAtlasMissing);
    std::vector<std::pair<char32_t, const TGlyph*>> glyphs{{kAtlasMissing, &missing}};
    std::vector<char32_t> rising = spec.Characters;
    std::sort(rising.begin(), rising.end());
    rising.erase(std::unique(rising.begin(), rising.end()), rising.end());
    for (char32_t c : rising) {
        // Keeps codes within Put16's range and apart from the missing glyph's own entry.
        if (c >= kAtlasMissing) {
            throw std::runtime_error("glyph atlas: a character beyond U+FFFE");
        }
        // Only the address is kept for the writing loop, so this reference must stay valid through
        // the later Glyph calls.
        const TGlyph& glyph = face.Glyph(c);
        if (!SameGlyph(glyph, missing)) {
            glyphs.emplace_back(c, &glyph);
        }
    }
    // Includes the missing glyph, so the count is at least 1.
    Put16(out, static_cast<int>(glyphs.size()));
    // Gathered apart so that the fixed-size records stay together. No record holds an offset, so
    // the pixels must follow in the records' order.
    TBytes coverage;
    for (const auto& [c, glyph] : glyphs) {
        for (int value : {static_cast<int>(c), glyph->Advance, glyph->Left, glyph->Top, glyph->Width, glyph->Height}) {
            Put16(out, value);
        }
        PutCoverage(coverage, *glyph, key.mono);
    }
    PutLittleEndian(out, static_cast<std::uint32_t>(coverage.size()), 4);
    out.insert(out.end(), coverage.begin(), coverage.end());
}

// The caller must pass the number of blocks in faces; it is not derived from the bytes.
TBytes AtlasFile(std::uint16_t faceCount, const TBytes& faces)
{
    TBytes out(std::begin(kAtlasMagic), std::end(kAtlasMagic));
    PutLittleEndian(out, kAtlasVersion, 2);
    PutLittleEndian(out, faceCount, 2);
    out.insert(out.end(), faces.begin(), faces.end());
    return out;
}
