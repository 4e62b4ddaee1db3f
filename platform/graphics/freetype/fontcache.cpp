#include "platform/graphics/fontcache.h"
#include "platform/graphics/facekey.h"
#include "platform/graphics/freetype/facefile.h"
#include "platform/graphics/freetype/fontmatchstore.h"
#include "platform/graphics/freetype/knownfaces.h"
#include "platform/os/posix/readat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace {

constexpr char32_t kNoBreakSpace = 0x00A0;

int RoundScaled(long fontUnits, int pixelHeight, int unitsPerEm)
{
    return static_cast<int>(std::lround(static_cast<double>(fontUnits) * pixelHeight / unitsPerEm));
}

TFaceFile MatchFile(const std::string& family, bool bold, bool italic)
{
    TFaceFile file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* path = nullptr;
        int index = 0;
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(match, FC_SLANT, 0, &slant);
            file.path = reinterpret_cast<const char*>(path);
            file.index = index;
            // A family without a bold or italic face gets them made from the regular one.
            file.synthesizeBold = bold && weight < FC_WEIGHT_DEMIBOLD;
            file.synthesizeItalic = italic && slant == FC_SLANT_ROMAN;
            file.found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// A face opened once for every size read from it: each FT_Face holds its own tables, glyph
// slot and loader (about 20 KB each), which twelve sizes would otherwise hold twelve times.
// FreeType reads the file through pread: it keeps copies of the few tables it needs (some
// 30 KB) and reads each glyph's outline when it is first drawn. A mapping of the file would
// keep resident every page the page cache holds in the large folios around the pages read,
// most of the file (up to 256 KB of the 400 KB of each face).
class TSharedFace {
public:
    TSharedFace(FT_Library library, const TFaceFile& file)
    {
        fd_ = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd_ < 0 || fstat(fd_, &info) != 0 || info.st_size <= 0) {
            return;
        }
        stream_.size = static_cast<unsigned long>(info.st_size);
        stream_.descriptor.value = fd_;
        stream_.read = ReadStream;
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream_;
        if (FT_Open_Face(library, &args, file.index, &face_) != 0) {
            face_ = nullptr;
        }
    }
    ~TSharedFace()
    {
        if (face_ != nullptr) {
            FT_Done_Face(face_);
        }
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    TSharedFace(const TSharedFace&) = delete;
    TSharedFace& operator=(const TSharedFace&) = delete;

    FT_Face Face() const { return face_; }

private:
    // FreeType's read: count 0 asks whether offset may be sought to (0 when it may).
    static unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
    {
        if (count == 0) {
            return offset <= stream->size ? 0 : 1;
        }
        return ReadAt(static_cast<int>(stream->descriptor.value), buffer, count, static_cast<off_t>(offset));
    }

    int fd_ = -1;
    FT_StreamRec stream_{}; // outlives the face, which reads through it
    FT_Face face_ = nullptr;
};

// One size of a shared face, with hinting state of its own; it makes its size the face's
// active one before each use.
class TFreeTypeFace final : public TFontFace {
public:
    TFreeTypeFace(FT_Face face, FT_Size size, const TFaceFile& file, int pixelHeight, bool mono)
        : face_(face), size_(size), file_(file), mono_(mono)
    {
        FT_Activate_Size(size_);
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelHeight));
        ComputeMetrics(pixelHeight);
    }
    ~TFreeTypeFace() override { FT_Done_Size(size_); }
    TFreeTypeFace(const TFreeTypeFace&) = delete;
    TFreeTypeFace& operator=(const TFreeTypeFace&) = delete;

    const TFontMetrics& Metrics() const override { return metrics_; }
    std::string FamilyName() const override { return face_->family_name ? face_->family_name : ""; }
    bool Monochrome() const override { return mono_; }

    const TGlyph& Glyph(char32_t codePoint) override
    {
        auto it = glyphs_.find(codePoint);
        if (it == glyphs_.end()) {
            it = glyphs_.emplace(codePoint, Rasterise(codePoint)).first;
        }
        return it->second;
    }

private:
    void ComputeMetrics(int px)
    {
        const int upem = face_->units_per_EM > 0 ? face_->units_per_EM : 2048;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        // The cell is the platform's: Windows ascent and descent of the face.
        if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
            metrics_.Ascent = RoundScaled(os2->usWinAscent, px, upem);
            metrics_.Descent = RoundScaled(os2->usWinDescent, px, upem);
        } else {
            metrics_.Ascent = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
            metrics_.Descent = static_cast<int>((-face_->size->metrics.descender + 63) >> 6);
        }
        const int cell = std::max(metrics_.CellHeight(), 1);
        metrics_.UnderlineThickness = std::max(1, RoundScaled(face_->underline_thickness, px, upem));
        const int underlineCentre = metrics_.Ascent + RoundScaled(-face_->underline_position, px, upem);
        metrics_.UnderlineTop = std::clamp(underlineCentre - metrics_.UnderlineThickness / 2, 0,
                                           std::max(cell - metrics_.UnderlineThickness, 0));
        const long strikePos = os2 != nullptr ? os2->yStrikeoutPosition : upem * 26 / 100;
        const long strikeSize = os2 != nullptr ? os2->yStrikeoutSize : face_->underline_thickness;
        metrics_.StrikeOutThickness = std::max(1, RoundScaled(strikeSize, px, upem));
        metrics_.StrikeOutTop = std::clamp(metrics_.Ascent - RoundScaled(strikePos, px, upem), 0,
                                           std::max(cell - metrics_.StrikeOutThickness, 0));
    }

    FT_UInt GlyphIndex(char32_t codePoint) const
    {
        FT_UInt index = FT_Get_Char_Index(face_, codePoint);
        if (index == 0 && codePoint == kNoBreakSpace) {
            index = FT_Get_Char_Index(face_, U' ');
        }
        return index;
    }

    TGlyph Rasterise(char32_t codePoint)
    {
        TGlyph glyph;
        const FT_Int32 target = mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
        FT_Activate_Size(size_);
        if (FT_Load_Glyph(face_, GlyphIndex(codePoint), FT_LOAD_DEFAULT | target) != 0) {
            return glyph;
        }
        FT_GlyphSlot slot = face_->glyph;
        if (file_.synthesizeItalic) {
            FT_GlyphSlot_Oblique(slot);
        }
        if (file_.synthesizeBold) {
            FT_GlyphSlot_Embolden(slot);
        }
        if (FT_Render_Glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) {
            return glyph;
        }
        glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.Left = slot->bitmap_left;
        glyph.Top = slot->bitmap_top;
        CopyCoverage(slot->bitmap, glyph);
        return glyph;
    }

    static void CopyCoverage(const FT_Bitmap& bitmap, TGlyph& glyph)
    {
        glyph.Width = static_cast<int>(bitmap.width);
        glyph.Height = static_cast<int>(bitmap.rows);
        glyph.Coverage.assign(static_cast<std::size_t>(glyph.Width) * glyph.Height, 0);
        for (int y = 0; y < glyph.Height; ++y) {
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            std::uint8_t* out = glyph.Coverage.data() + static_cast<std::size_t>(y) * glyph.Width;
            for (int x = 0; x < glyph.Width; ++x) {
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                    out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                } else {
                    out[x] = row[x];
                }
            }
        }
    }

    FT_Face face_;
    FT_Size size_;
    TFaceFile file_;
    bool mono_;
    TFontMetrics metrics_;
    std::unordered_map<char32_t, TGlyph> glyphs_;
};

// Where the matches are kept between runs and what they depend on, read from the environment
// on the thread that starts the others.
struct TMatchStoreContext {
    std::string path;
    std::string environment;
    std::vector<std::string> userPlaces;
};

TMatchStoreContext CurrentMatchStoreContext()
{
    return {StoredMatchesPath(ProcessEnvironment), FontEnvironment(FcGetVersion(), ProcessEnvironment),
            UserFontConfigPlaces(ProcessEnvironment)};
}

std::optional<TMatchStoreContext>& PreparedContext()
{
    static std::optional<TMatchStoreContext> context;
    return context;
}

// Every place fontconfig read its configuration and fonts from, with the folders of its
// configuration files, where a file added would be read too.
std::vector<std::string> FontconfigPlaces(std::vector<std::string> places)
{
    const auto take = [&places](FcStrList* list, bool withFolder) {
        for (FcChar8* item = FcStrListNext(list); item != nullptr; item = FcStrListNext(list)) {
            const std::string place = reinterpret_cast<const char*>(item);
            places.push_back(place);
            if (const std::size_t slash = place.rfind('/'); withFolder && slash != std::string::npos && slash > 0) {
                places.push_back(place.substr(0, slash));
            }
        }
        FcStrListDone(list);
    };
    take(FcConfigGetConfigFiles(nullptr), true);
    take(FcConfigGetConfigDirs(nullptr), false);
    take(FcConfigGetFontDirs(nullptr), false);
    take(FcConfigGetCacheDirs(nullptr), false);
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

constexpr std::array kDefaultStyles{TFontStyles{0}, TFontStyles{fsBold}, TFontStyles{fsItalic},
                                    TFontStyles{fsBold | fsItalic}};

class TFontCache {
public:
    TFontCache()
    {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
        }
        // Not value_or: that would read the environment here whether it was prepared or not.
        const std::optional<TMatchStoreContext>& prepared = PreparedContext();
        const TMatchStoreContext context = prepared ? *prepared : CurrentMatchStoreContext();
        if (const auto stored = ReadStoredMatches(context.path, context.environment)) {
            for (const TStoredMatch& m : *stored) {
                files_.emplace(std::make_tuple(m.family, m.bold, m.italic), m.file);
            }
            fontconfigLoaded_ = false;
            return;
        }
        // The default family's four styles are looked up at once; fontconfig's configuration
        // and caches (some 400 KB, mapped cache files included) then go, to be read again
        // only for a family or style not among them.
        FcInit();
        std::vector<TStoredMatch> matches;
        std::vector<std::string> watched = context.userPlaces;
        for (const TFontStyles style : kDefaultStyles) {
            TFont font;
            font.Style = style;
            const TFaceKey key = FaceKeyOf(font);
            const TFaceFile& file = FileFor(font.Name, key);
            matches.push_back({key.family, key.bold, key.italic, file});
            watched.push_back(file.path);
        }
        if (std::all_of(matches.begin(), matches.end(), [](const TStoredMatch& m) { return m.file.found; })) {
            WriteStoredMatches(context.path, context.environment, FontconfigPlaces(std::move(watched)), matches);
        }
        FcFini();
        fontconfigLoaded_ = false;
    }
    ~TFontCache()
    {
        faces_.clear();
        shared_.clear();
        if (library_ != nullptr) {
            FT_Done_FreeType(library_);
        }
        // Nothing else in the program uses fontconfig; hand its caches back at exit.
        if (fontconfigLoaded_) {
            FcFini();
        }
    }
    TFontCache(const TFontCache&) = delete;
    TFontCache& operator=(const TFontCache&) = delete;

    TFontFace* Find(const TFont& font)
    {
        const TFaceKey key = FaceKeyOf(font);
        auto it = faces_.find(key);
        if (it == faces_.end()) {
            it = faces_.emplace(key, Open(font.Name, key)).first;
        }
        return it->second.get();
    }

private:
    std::unique_ptr<TFontFace> Open(const std::string& family, const TFaceKey& key)
    {
        if (library_ == nullptr) {
            return nullptr;
        }
        TFaceFile file = FileFor(family, key);
        FT_Face face = file.found ? SharedFace(file) : nullptr;
        if (face == nullptr) {
            const TFaceFile matched = file;
            for (const TFaceFile& known : KnownFaceFiles(KnownFaces(), key.bold, key.italic)) {
                if ((face = SharedFace(known)) != nullptr) {
                    file = known;
                    break;
                }
            }
            ReportUnmatched(family, key, matched, face != nullptr ? &file : nullptr);
        }
        FT_Size size = nullptr;
        if (face == nullptr || FT_New_Size(face, &size) != 0) {
            return nullptr;
        }
        return std::make_unique<TFreeTypeFace>(face, size, file, key.pixelHeight, key.mono);
    }

    // One line a family: a player without fonts sees blank texts or strange letters and
    // should learn why.
    void ReportUnmatched(const std::string& family, const TFaceKey& key, const TFaceFile& matched,
                         const TFaceFile* used)
    {
        if (!reported_.insert(key.family).second) {
            return;
        }
        const std::string found = matched.found ? matched.path + ", which cannot be read" : "no font at all";
        if (used != nullptr) {
            std::fprintf(stderr, "lorvanta: fontconfig found %s for \"%s\"; its texts are drawn with %s\n",
                         found.c_str(), family.c_str(), used->path.c_str());
        } else {
            std::fprintf(
                stderr,
                "lorvanta: fontconfig found %s for \"%s\", and none of the fonts known by their files is there\n",
                found.c_str(), family.c_str());
        }
    }

    const TFaceFile& FileFor(const std::string& family, const TFaceKey& key)
    {
        auto fileKey = std::make_tuple(key.family, key.bold, key.italic);
        auto it = files_.find(fileKey);
        if (it == files_.end()) {
            if (!fontconfigLoaded_) {
                FcInit();
                fontconfigLoaded_ = true;
            }
            it = files_.emplace(fileKey, MatchFile(family, key.bold, key.italic)).first;
        }
        return it->second;
    }

    // The face of the file, opened at its first use; nullptr when FreeType cannot read it.
    FT_Face SharedFace(const TFaceFile& file)
    {
        const auto faceKey = std::make_pair(file.path, file.index);
        auto it = shared_.find(faceKey);
        if (it == shared_.end()) {
            it = shared_.emplace(faceKey, std::make_unique<TSharedFace>(library_, file)).first;
        }
        return it->second->Face();
    }

    FT_Library library_ = nullptr;
    bool fontconfigLoaded_ = true;
    std::map<std::tuple<std::string, bool, bool>, TFaceFile> files_;
    std::map<std::pair<std::string, int>, std::unique_ptr<TSharedFace>> shared_; // outlives their sizes
    std::map<TFaceKey, std::unique_ptr<TFontFace>> faces_;
    std::set<std::string> reported_; // families told of on stderr
};

TFontCache& Cache()
{
    static TFontCache cache;
    return cache;
}

} // namespace

TFontFace* EngineFontFace(const TFont& font) { return Cache().Find(font); }

TFontPreparation::TFontPreparation()
{
    // The environment is read here: the thread must not read it while another changes it.
    PreparedContext() = CurrentMatchStoreContext();
    // A lookup waits for the cache's construction, wherever it runs.
    thread_ = std::thread([] { Cache(); });
}

TFontPreparation::~TFontPreparation() { thread_.join(); }
