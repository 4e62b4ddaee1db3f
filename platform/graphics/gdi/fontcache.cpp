// The system's own text engine: faces from the Windows font mapper, glyphs rasterised by
// GDI (strictly two-coloured with NONANTIALIASED_QUALITY) and handed on as coverage masks.
// The window manager's part of the system headers would clash with the canvas's names.
#define NOUSER
#include "platform/os/windows/systemapi.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/graphics/fontcache.h"
#include "platform/graphics/facekey.h"
#include "platform/graphics/gdi/gdifont.h"

namespace {

constexpr int kGrayLevels = 64; // GGO_GRAY8_BITMAP gives 0..64

// Rows of a GetGlyphOutline bitmap are padded to whole double words.
std::size_t RowBytes(int width, bool mono)
{
    // A row of 10 pixels takes 10 bits, rounded up to 4 bytes, in two colours, and 80 bits,
    // rounded up to 12 bytes, in grey.
    const std::size_t bits = static_cast<std::size_t>(width) * (mono ? 1 : 8);
    return (bits + 31) / 32 * 4;
}

// One font at one size and style. Metrics are read once at construction, glyphs at their first
// request, both through the device context that font_ owns.
class TGdiFace final : public TFontFace {
public:
    TGdiFace(const TFaceKey& key, const std::string& family)
        : font_(family, key.pixelHeight, key.bold, key.italic, key.mono ? NONANTIALIASED_QUALITY : ANTIALIASED_QUALITY),
          mono_(key.mono)
    {
        ComputeMetrics();
    }

    bool Valid() const { return font_.Valid(); }
    const TFontMetrics& Metrics() const override { return metrics_; }
    bool Monochrome() const override { return mono_; }

    std::string FamilyName() const override
    {
        wchar_t name[LF_FACESIZE] = {};
        const int length = GetTextFaceW(font_.Dc(), LF_FACESIZE, name);
        if (length <= 0)
            return {};
        // A UTF-16 unit takes at most three bytes in UTF-8, a surrogate pair four for its two
        // units, so the buffer is large enough. The conversion gets length - 1 to leave out the
        // terminating null.
        std::string utf8(static_cast<std::size_t>(length) * 3, '\0');
        const int size = WideCharToMultiByte(CP_UTF8, 0, name, length - 1, utf8.data(), static_cast<int>(utf8.size()),
                                             nullptr, nullptr);
        utf8.resize(static_cast<std::size_t>(std::max(size, 0)));
        return utf8;
    }

    const TGlyph& Glyph(char32_t codePoint) override
    {
        auto it = glyphs_.find(codePoint);
        // Failed and blank glyphs are stored too, so GDI is asked once per character. References
        // into an unordered_map survive later insertions, so a glyph handed out stays valid as
        // long as the face.
        if (it == glyphs_.end())
            it = glyphs_.emplace(codePoint, Rasterise(codePoint)).first;
        return it->second;
    }

private:
    void ComputeMetrics()
    {
        TEXTMETRICW text{};
        if (!GetTextMetricsW(font_.Dc(), &text))
            return;
        // The cell is the face's Windows ascent and descent, as on the other engine.
        metrics_.Ascent = text.tmAscent;
        metrics_.Descent = text.tmDescent;
        const int cell = std::max(metrics_.CellHeight(), 1);
        OUTLINETEXTMETRICW outline{};
        outline.otmSize = sizeof outline;
        // Fails for a face without outlines, whose lines are then placed from the ascent alone:
        // with an ascent of 12 the strike-out starts at row 12 - 4 = 8.
        if (GetOutlineTextMetricsW(font_.Dc(), sizeof outline, &outline) == 0) {
            metrics_.UnderlineTop = std::min(metrics_.Ascent + 1, cell - 1);
            metrics_.StrikeOutTop = std::max(metrics_.Ascent - metrics_.Ascent / 3, 0);
            return;
        }
        metrics_.UnderlineThickness = std::max(1, static_cast<int>(outline.otmsUnderscoreSize));
        // GDI measures upwards from the baseline and rows count downwards from the cell's top.
        // With an ascent of 12, a position of -2 and a thickness of 2 the centre is row 14 and the
        // line starts at 13, if the cell has room for it.
        const int underlineCentre = metrics_.Ascent - outline.otmsUnderscorePosition;
        metrics_.UnderlineTop = std::clamp(underlineCentre - metrics_.UnderlineThickness / 2, 0,
                                           std::max(cell - metrics_.UnderlineThickness, 0));
        metrics_.StrikeOutThickness = std::max(1, static_cast<int>(outline.otmsStrikeoutSize));
        metrics_.StrikeOutTop = std::clamp(metrics_.Ascent - outline.otmsStrikeoutPosition, 0,
                                           std::max(cell - metrics_.StrikeOutThickness, 0));
    }

    TGlyph Rasterise(char32_t codePoint)
    {
        TGlyph glyph;
        // The text engine takes one UTF-16 unit here; beyond the basic plane no glyph.
        if (codePoint > 0xFFFF)
            return glyph;
        const UINT format = mono_ ? GGO_BITMAP : GGO_GRAY8_BITMAP;
        // The glyph as it is, neither scaled nor turned; GetGlyphOutline requires a matrix even
        // for that.
        const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        GLYPHMETRICS gm{};
        // With no buffer the call gives only the size needed and the metrics; the second call
        // fetches the bitmap.
        const DWORD size = GetGlyphOutlineW(font_.Dc(), codePoint, format, &gm, 0, nullptr, &identity);
        if (size == GDI_ERROR)
            return glyph;
        glyph.Advance = gm.gmCellIncX;
        if (size == 0)
            return glyph; // a blank: advance only
        std::vector<std::uint8_t> bits(size);
        if (GetGlyphOutlineW(font_.Dc(), codePoint, format, &gm, size, bits.data(), &identity) == GDI_ERROR)
            return glyph;
        // The box is set only once the bitmap is there, so a failed second call leaves a glyph
        // that advances but draws nothing.
        glyph.Left = gm.gmptGlyphOrigin.x;
        glyph.Top = gm.gmptGlyphOrigin.y;
        glyph.Width = static_cast<int>(gm.gmBlackBoxX);
        glyph.Height = static_cast<int>(gm.gmBlackBoxY);
        CopyCoverage(bits, glyph);
        return glyph;
    }

    void CopyCoverage(const std::vector<std::uint8_t>& bits, TGlyph& glyph) const
    {
        const std::size_t pitch = RowBytes(glyph.Width, mono_);
        // Fewer bytes than the box calls for would let the loop read past the end, so the box is
        // emptied and only the advance remains.
        if (bits.size() < pitch * static_cast<std::size_t>(glyph.Height)) {
            glyph.Width = glyph.Height = 0;
            return;
        }
        glyph.Coverage.assign(static_cast<std::size_t>(glyph.Width) * glyph.Height, 0);
        for (int y = 0; y < glyph.Height; ++y) {
            const std::uint8_t* row = bits.data() + pitch * static_cast<std::size_t>(y);
            std::uint8_t* out = glyph.Coverage.data() + static_cast<std::size_t>(y) * glyph.Width;
            for (int x = 0; x < glyph.Width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1. Grey levels
                // are stretched to the full byte, so 64 becomes 255 and 32 becomes 127.
                if (mono_)
                    out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                else
                    out[x] = static_cast<std::uint8_t>(std::min<int>(row[x], kGrayLevels) * 255 / kGrayLevels);
            }
        }
    }

    TGdiFont font_;
    bool mono_;
    TFontMetrics metrics_;
    std::unordered_map<char32_t, TGlyph> glyphs_;
};

class TFontCache {
public:
    TFontFace* Find(const TFont& font)
    {
        const TFaceKey key = FaceKeyOf(font);
        auto it = faces_.find(key);
        if (it == faces_.end()) {
            auto face = std::make_unique<TGdiFace>(key, font.Name);
            // A face that could not be opened is kept as null, so later look-ups return null at
            // once without asking GDI again.
            it = faces_.emplace(key, face->Valid() ? std::move(face) : nullptr).first;
        }
        return it->second.get();
    }

private:
    std::map<TFaceKey, std::unique_ptr<TGdiFace>> faces_;
};

} // namespace

TFontFace* EngineFontFace(const TFont& font)
{
    // Lives until the program ends, and no face is ever removed, so the pointers handed out stay
    // valid until then. Find takes no lock, so calls must not overlap.
    static TFontCache cache;
    return cache.Find(font);
}

// The system's fonts need no reading of a configuration first.
TFontPreparation::TFontPreparation() = default;

TFontPreparation::~TFontPreparation() = default;
