#include "shell/cardlibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr const char* exportName = "holkarte";

std::string fehlmeldung(int i, const char* schluss)
{
    return "Die Datei \"" + DS.at(static_cast<std::size_t>(i)) + "\" wurde nicht gefunden.  \r\r" + schluss;
}

// No card of any set comes near this; a larger picture is a broken library's answer.
constexpr std::int64_t kLargestSide = 4096;

bool brauchbar(const HolkarteBitmap& picture)
{
    // 64 bits: width * 3 must not wrap into a stride that seems large enough.
    const std::int64_t width = picture.width;
    const std::int64_t height = picture.height;
    const std::int64_t stride = picture.stride;
    return width > 0 && width <= kLargestSide && height > 0 && height <= kLargestSide && picture.pixels != nullptr
           && stride >= width * 3 && stride <= kLargestSide * 3;
}

// Every code the game asks of a library: the 52 faces, the three backs, the stock edge last.
const std::vector<std::string>& KartenCodes()
{
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> all;
        for (char suit = '1'; suit <= '4'; ++suit)
            for (char value : std::string_view("23456789ABCDE"))
                all.push_back({suit, value});
        all.insert(all.end(), {"01", "02", "03", "00"});
        return all;
    }();
    return codes;
}

// A picture goes back to the library that made it, once it has been read.
void zurueckgeben(HolkarteBitmap* picture)
{
    if (picture->release != nullptr)
        picture->release(picture);
}

// Libraries not in use are tried too, but never inside the program: one whose constructor
// or holkarte crashes or hangs counts as missing and gets its message.
constexpr int longestLoadMs = 5000;

// The picture's rows, touched: a picture whose rows are not there crashes the reader. A
// byte of every page of every row and its last byte tell as much as every byte would.
bool Lesbar(const HolkarteBitmap& picture)
{
    constexpr std::int32_t kPage = 4096;
    const std::int32_t rowBytes = picture.width * 3;
    volatile std::uint8_t touched = 0;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride;
        for (std::int32_t x = 0; x < rowBytes; x += kPage)
            touched = row[x];
        touched = row[rowBytes - 1];
    }
    (void)touched;
    return true;
}

// In the try's child: library `index` answers every code the game asks with a picture it can
// read, the faces and backs at the set's card size; each picture goes back to the library.
bool AntwortetJedeKarte(std::size_t index, void* holkarte)
{
    const auto frage = reinterpret_cast<THolkarte>(holkarte);
    const TSize cardSize{kKartenmasse.at(index)[0], kKartenmasse.at(index)[1]};
    for (const std::string& code : KartenCodes()) {
        const char16_t text[] = {static_cast<char16_t>(code[0]), static_cast<char16_t>(code[1]), u'\0'};
        HolkarteBitmap* picture = frage(text);
        if (picture == nullptr)
            return false;
        const bool gut = brauchbar(*picture) && (code == "00" || TSize{picture->width, picture->height} == cardSize)
                         && Lesbar(*picture);
        zurueckgeben(picture);
        if (!gut)
            return false;
    }
    return true;
}

std::vector<std::string> LibraryPaths(const std::string& pfd)
{
    std::vector<std::string> paths;
    for (const std::string& name : DS)
        paths.push_back(pfd + name);
    return paths;
}

std::unique_ptr<TModuleProbes>& TriesAhead()
{
    static std::unique_ptr<TModuleProbes> tries;
    return tries;
}

} // namespace

// The children that try the libraries allocate nothing of their own: the codes are made here.
void sinddaVorab(const std::string& pfd)
{
    KartenCodes();
    TriesAhead() = std::make_unique<TModuleProbes>(LibraryPaths(pfd), exportName, longestLoadMs, AntwortetJedeKarte);
}

int sindda(const std::string& pfd)
{
    const std::vector<std::string> paths = LibraryPaths(pfd);
    std::vector<bool> usable;
    KartenCodes();
    if (std::unique_ptr<TModuleProbes> ahead = std::move(TriesAhead()); ahead && ahead->Paths() == paths)
        usable = ahead->Answers();
    else
        usable = ProbeModules(paths, exportName, longestLoadMs, AntwortetJedeKarte);
    const auto missing = std::find(usable.begin(), usable.end(), false);
    return missing == usable.end() ? -1 : static_cast<int>(missing - usable.begin());
}

std::string startfehler(int i) { return fehlmeldung(i, "Das Programm wird abgebrochen."); }

std::string umschaltfehler(int i) { return fehlmeldung(i, "Umschalten ist nicht möglich."); }

TCardLibrary::~TCardLibrary()
{
    for (TModuleHandle& module : DH)
        if (module != nullptr)
            entladen(module);
}

bool TCardLibrary::laden(TModuleHandle& HLIB, const std::string& w)
{
    if (HLIB == nullptr)
        HLIB = LoadModule(pfd + w);
    if (HLIB == nullptr)
        return false;
    void* found = GetModuleExport(HLIB, exportName);
    if (found == nullptr) {
        // Without its picture function the library is of no use; keep no handle to it.
        entladen(HLIB);
        return false;
    }
    Zeiger = found;
    holkarte = reinterpret_cast<THolkarte>(Zeiger);
    inUse_ = HLIB;
    return true;
}

bool TCardLibrary::entladen(TModuleHandle& HLIB)
{
    if (HLIB != nullptr && HLIB == inUse_) {
        holkarte = nullptr;
        Zeiger = nullptr;
        inUse_ = nullptr;
    }
    const bool released = FreeModule(HLIB);
    HLIB = nullptr;
    return released;
}

HolkarteBitmap* TCardLibrary::frage(const std::string& code) const
{
    if (holkarte == nullptr)
        return nullptr;
    std::u16string text;
    for (char c : code)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return holkarte(text.c_str());
}

TBitmap TCardLibrary::holbild(const std::string& code) const { return uebernehmen(frage(code)); }

TSize TCardLibrary::bildmass(const std::string& code) const
{
    HolkarteBitmap* picture = frage(code);
    if (picture == nullptr)
        return {};
    const TSize size = brauchbar(*picture) ? TSize{picture->width, picture->height} : TSize{};
    zurueckgeben(picture);
    return size;
}

bool TCardLibrary::bilderda(int width, int height) const
{
    // Only the sizes count here: the pixels are copied when a card is drawn.
    const TSize cardSize{width, height};
    for (const std::string& code : KartenCodes()) {
        const TSize size = bildmass(code);
        if (code == "00" ? size == TSize{} : size != cardSize)
            return false;
    }
    return true;
}

TBitmap uebernehmen(HolkarteBitmap* picture)
{
    if (picture == nullptr)
        return {};
    TBitmap bitmap;
    if (brauchbar(*picture)) {
        bitmap.SetSize(picture->width, picture->height);
        const std::size_t rowBytes = static_cast<std::size_t>(picture->width) * 3;
        for (int y = 0; y < picture->height; ++y)
            std::memcpy(bitmap.ScanLine(y), picture->pixels + static_cast<std::size_t>(y) * picture->stride, rowBytes);
    }
    zurueckgeben(picture);
    return bitmap;
}
