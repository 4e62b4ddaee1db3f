/*
 * Serves font faces from a packed block of bytes, without the system's fonts. The constructor
 * checks the whole block and keeps a record per face, or none if anything is wrong, so later code
 * reads glyphs without checking bounds. Find picks the nearest record for a font, opens a face on
 * it and remembers the choice; the face unpacks each glyph when it is first asked for. Records and
 * faces refer to the caller's bytes, which have to outlive the atlas.
 */
#include "platform/graphics/glyphatlas.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// Goes from the last byte to the first, so the bytes 34 12 (hex) give 0x1234 on any machine. n may
// be at most 4.
std::uint32_t LittleEndian(const std::uint8_t* p, int n)
{
    std::uint32_t value = 0;
    for (int i = n; i-- > 0;) {
        value = (value << 8) | p[i];
    }
    return value;
}

// Reads the atlas front to back; any read past its end fails the whole atlas.
class TAtlasReader {
public:
    explicit TAtlasReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Failed() const { return failed_; }

    std::span<const std::uint8_t> Take(std::size_t n)
    {
        // pos_ never passes the size, so the subtraction cannot wrap, as pos_ + n could. Failure
        // sticks: later reads give empty parts and zeros, so a caller may read a whole record and
        // test Failed once.
        if (failed_ || n > bytes_.size() - pos_) {
            failed_ = true;
            return {};
        }
        const auto part = bytes_.subspan(pos_, n);
        pos_ += n;
        return part;
    }
    std::uint32_t Unsigned(int n)
    {
        const auto part = Take(static_cast<std::size_t>(n));
        return part.empty() ? 0 : LittleEndian(part.data(), n);
    }
    int Signed16() { return static_cast<std::int16_t>(Unsigned(2)); }
    std::string Text()
    {
        // One byte of length, then that many characters; a length of 0 is a valid empty text and
        // no failure.
        const auto part = Take(Unsigned(1));
        return {part.begin(), part.end()};
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// A glyph's record: u16 code point, then its box.
char32_t CodePointAt(std::span<const std::uint8_t> glyphs, std::size_t i)
{
    return LittleEndian(glyphs.data() + i * kAtlasGlyphBytes, 2);
}

// The glyph's advance and box, without its coverage.
TGlyph GlyphBox(std::span<const std::uint8_t> glyphs, std::size_t i)
{
    // Two bytes each at offsets 0 to 10: code point, advance, left, top, width, height. The middle
    // three are signed, as a glyph may start left of the pen or below the baseline.
    const std::uint8_t* p = glyphs.data() + i * kAtlasGlyphBytes;
    const auto s16 = [](const std::uint8_t* q) {
        return static_cast<int>(static_cast<std::int16_t>(LittleEndian(q, 2)));
    };
    TGlyph glyph;
    glyph.Advance = s16(p + 2);
    glyph.Left = s16(p + 4);
    glyph.Top = s16(p + 6);
    glyph.Width = static_cast<int>(LittleEndian(p + 8, 2));
    glyph.Height = static_cast<int>(LittleEndian(p + 10, 2));
    return glyph;
}

std::size_t CoverageBytes(const TGlyph& g, bool mono)
{
    const std::size_t pixels = static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Height);
    // Two-coloured pixels run on from row to row and only the glyph's end is rounded up to a byte:
    // 5 by 7 pixels are 35 bits, so 5 bytes.
    return mono ? (pixels + 7) / 8 : pixels;
}

std::optional<TAtlasFaceRecord> ReadFace(TAtlasReader& in)
{
    // The reads follow the order of the format, and moving one would shift all after it. Nothing
    // read is used to index before the Failed test below.
    TAtlasFaceRecord face;
    face.Key.family = in.Text();
    face.FamilyName = in.Text();
    face.Key.pixelHeight = static_cast<int>(in.Unsigned(2));
    const std::uint32_t flags = in.Unsigned(1);
    face.Key.bold = (flags & kAtlasBold) != 0;
    face.Key.italic = (flags & kAtlasItalic) != 0;
    face.Key.mono = (flags & kAtlasMono) != 0;
    face.Partial = (flags & kAtlasPartial) != 0;
    TFontMetrics& m = face.Metrics;
    for (int* value :
         {&m.Ascent, &m.Descent, &m.UnderlineTop, &m.UnderlineThickness, &m.StrikeOutTop, &m.StrikeOutThickness}) {
        *value = in.Signed16();
    }
    const std::size_t glyphCount = in.Unsigned(2);
    face.Glyphs = in.Take(glyphCount * kAtlasGlyphBytes);
    face.Coverage = in.Take(in.Unsigned(4));
    if (in.Failed() || glyphCount == 0 || m.Ascent < 0 || m.Descent < 0) {
        return std::nullopt;
    }
    // Every glyph's coverage must be there, and the characters in rising order for the search.
    std::size_t coverage = 0;
    for (std::size_t i = 0; i < glyphCount; ++i) {
        // Glyph 0 stands for missing characters and its code point takes no part in the order, so
        // the first pair compared is 2 with 1.
        if (i >= 2 && CodePointAt(face.Glyphs, i) <= CodePointAt(face.Glyphs, i - 1)) {
            return std::nullopt;
        }
        coverage += CoverageBytes(GlyphBox(face.Glyphs, i), face.Key.mono);
    }
    // The sum has to match exactly, which lets Unpack trust the offsets that TAtlasFace adds up
    // from the same boxes.
    if (coverage != face.Coverage.size()) {
        return std::nullopt;
    }
    return face;
}

std::vector<TAtlasFaceRecord> ReadFaces(std::span<const std::uint8_t> bytes)
{
    TAtlasReader in(bytes);
    const auto magic = in.Take(sizeof kAtlasMagic);
    if (in.Failed() || std::memcmp(magic.data(), kAtlasMagic, sizeof kAtlasMagic) != 0
        || in.Unsigned(2) != kAtlasVersion) {
        return {};
    }
    std::vector<TAtlasFaceRecord> faces;
    for (std::uint32_t n = in.Unsigned(2); n > 0; --n) {
        std::optional<TAtlasFaceRecord> face = ReadFace(in);
        if (!face) {
            // One bad face empties the atlas, as the next record's start is known only from a
            // record read in full.
            return {};
        }
        faces.push_back(std::move(*face));
    }
    return faces;
}

// A face of the atlas: its glyphs are unpacked at their first use.
class TAtlasFace final : public TFontFace {
public:
    // crisp: a smooth face drawn in two colours, its pixels set from half coverage on.
    TAtlasFace(const TAtlasFaceRecord& record, bool crisp)
        : record_(record), crisp_(crisp), glyphs_(record.Glyphs.size() / kAtlasGlyphBytes), codePoints_(glyphs_.size()),
          coverageStart_(glyphs_.size() + 1, 0)
    {
        // Glyph records hold no offsets, so each start is the sum of the sizes before it. The
        // additional last entry of coverageStart_ takes the end of the final glyph.
        for (std::size_t i = 0; i < glyphs_.size(); ++i) {
            codePoints_[i] = CodePointAt(record_.Glyphs, i);
            coverageStart_[i + 1] = coverageStart_[i] + CoverageBytes(GlyphBox(record_.Glyphs, i), record_.Key.mono);
            // Entries left at 0 lead to the missing glyph, so a Latin-1 character the atlas lacks
            // needs no test of its own. A face has at most 65535 glyphs, so the index fits 16
            // bits.
            if (i > 0 && codePoints_[i] < lowIndex_.size()) {
                lowIndex_[codePoints_[i]] = static_cast<std::uint16_t>(i);
            }
        }
    }

    const TFontMetrics& Metrics() const override { return record_.Metrics; }
    std::string FamilyName() const override { return record_.FamilyName; }
    bool Monochrome() const override { return record_.Key.mono || crisp_; }

    const TGlyph& Glyph(char32_t codePoint) override
    {
        const std::size_t i = IndexOf(codePoint);
        // The vector keeps its size for the face's life, so references handed out stay valid.
        std::optional<TGlyph>& glyph = glyphs_[i];
        if (!glyph) {
            glyph = Unpack(i);
        }
        return *glyph;
    }

private:
    // The glyph's index; 0, the missing glyph, for a character the atlas does not hold.
    std::size_t IndexOf(char32_t codePoint) const
    {
        if (codePoint < lowIndex_.size()) {
            return lowIndex_[codePoint];
        }
        // The search leaves out glyph 0, whose code point may break the order. ReadFace refuses a
        // face without glyphs, so begin() + 1 is always within the range.
        const auto it = std::lower_bound(codePoints_.begin() + 1, codePoints_.end(), codePoint);
        return it != codePoints_.end() && *it == codePoint ? static_cast<std::size_t>(it - codePoints_.begin()) : 0;
    }

    TGlyph Unpack(std::size_t i) const
    {
        TGlyph glyph = GlyphBox(record_.Glyphs, i);
        const std::uint8_t* source = record_.Coverage.data() + coverageStart_[i];
        const std::size_t pixels = static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Height);
        if (record_.Key.mono) {
            glyph.Coverage.resize(pixels);
            for (std::size_t p = 0; p < pixels; ++p) {
                // The highest bit comes first: pixel 10 is bit 0x20 of byte 1, counted through the
                // whole glyph and not from the start of its row.
                glyph.Coverage[p] = (source[p >> 3] & (0x80 >> (p & 7))) != 0 ? 255 : 0;
            }
        } else {
            glyph.Coverage.assign(source, source + pixels);
        }
        if (crisp_) {
            for (std::uint8_t& c : glyph.Coverage) {
                c = c >= 128 ? 255 : 0;
            }
        }
        return glyph;
    }

    // Points into the atlas's records_, which therefore must not grow or be reordered once a face
    // is open.
    const TAtlasFaceRecord& record_;
    bool crisp_;
    std::vector<std::optional<TGlyph>> glyphs_;
    std::vector<char32_t> codePoints_; // rising after the missing glyph's
    std::vector<std::size_t> coverageStart_;
    std::array<std::uint16_t, 256> lowIndex_{}; // Latin-1's glyphs, found without a search
};

} // namespace

// Two slots for each record, its face as stored and its crisp one. The size is read from records_,
// so that member has to be declared before opened_.
TGlyphAtlas::TGlyphAtlas(std::span<const std::uint8_t> bytes) : records_(ReadFaces(bytes)), opened_(2 * records_.size())
{
}

TGlyphAtlas::~TGlyphAtlas() = default;

TFontFace* TGlyphAtlas::Find(const TFont& font)
{
    if (records_.empty()) {
        return nullptr;
    }
    const TFaceKey key = FaceKeyOf(font);
    auto it = found_.find(key);
    if (it == found_.end()) {
        const std::size_t i = NearestRecord(key);
        // Only a two-coloured request met by a smooth record is changed. A smooth request met by a
        // two-coloured record gets that record as it is.
        const bool crisp = key.mono && !records_[i].Key.mono;
        // Record 3 uses slots 6 and 7. Many keys can lead to one slot, so they share a face and
        // its unpacked glyphs, and found_ keeps plain pointers while opened_ owns the faces.
        std::unique_ptr<TFontFace>& face = opened_[2 * i + (crisp ? 1 : 0)];
        if (face == nullptr) {
            face = std::make_unique<TAtlasFace>(records_[i], crisp);
        }
        it = found_.emplace(key, face.get()).first;
    }
    return it->second;
}

// True only for an exact record, partial ones included; Find also answers with the nearest one.
bool TGlyphAtlas::Holds(const TFont& font) const
{
    const TFaceKey key = FaceKeyOf(font);
    return std::any_of(records_.begin(), records_.end(),
                       [&key](const TAtlasFaceRecord& r) { return r.Key.Tie() == key.Tie(); });
}

std::size_t TGlyphAtlas::NearestRecord(const TFaceKey& key) const
{
    const bool knownFamily = std::any_of(records_.begin(), records_.end(),
                                         [&key](const TAtlasFaceRecord& r) { return r.Key.family == key.family; });
    // A family the atlas lacks is replaced by that of the first record, so the order of the
    // records matters. There has to be at least one record, which Find makes sure of.
    const std::string& family = knownFamily ? key.family : records_.front().Key.family;
    std::size_t best = 0;
    auto bestCost = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const TFaceKey& k = records_[i].Key;
        if (k.family != family) {
            continue;
        }
        if (k.Tie() == key.Tie()) {
            return i;
        }
        if (records_[i].Partial) {
            continue;
        }
        // The doubled distance leaves the lowest bit to break ties towards the smaller face: for
        // 13, a height of 12 costs 2, 14 costs 3 and 11 costs 4.
        const long long heightCost =
            2LL * std::abs(k.pixelHeight - key.pixelHeight) + (k.pixelHeight > key.pixelHeight);
        // The steps are far apart so that a right style outweighs a right colour mode, and that
        // any usual difference in height. Bold and italic share one penalty, whether one or both
        // differ; of equal costs the earlier record wins.
        const long long cost = (k.bold != key.bold || k.italic != key.italic ? 1LL << 40 : 0)
                               + (k.mono != key.mono ? 1LL << 32 : 0) + heightCost;
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    return best;
}
