// The installer's picture beside its welcome and finish pages: the blue table's stucco with
// the name pressed in and the program's heart, as the game shows them.
#include "cursors.h"
#include "pictures.h"
#include "stucco.h"

namespace {

// The blue table's tint: each channel of the stucco averaged with it, as the game tints it.
constexpr int kTintRed = 0, kTintGreen = 0, kTintBlue = 170;

TArgb Tinted(double grey)
{
    auto channel = [grey](int tint) { return static_cast<std::uint32_t>((static_cast<int>(grey + 0.5) + tint) / 2); };
    return Opaque(channel(kTintRed) << 16 | channel(kTintGreen) << 8 | channel(kTintBlue));
}

} // namespace

TImage InstallerPicture()
{
    // The size the installer's pages show it at without stretching.
    const int w = kInstallerPictureWidth, h = kInstallerPictureHeight;
    std::vector<double> greys = TiledStucco(w, h);
    std::vector<double> letters = TextCoverage(w, h, "Lorvanta", 31, 62, true);
    TImage picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto i = static_cast<std::size_t>(y) * w + x;
            picture.At(x, y) = Tinted(greys[i] * (1 - 0.14 * letters[i]) + Relief(letters, w, h, x, y, -62));
        }
    const TImage heart = IconImage(kInstallerHeartSize);
    const int left = (w - heart.Width) / 2, top = 120;
    for (int y = 0; y < heart.Height; ++y)
        for (int x = 0; x < heart.Width; ++x) {
            const TArgb over = heart.At(x, y), under = picture.At(left + x, top + y);
            const std::uint32_t a = over >> 24;
            auto mix = [a](std::uint32_t o, std::uint32_t u) { return (o * a + u * (255 - a) + 127) / 255; };
            std::uint32_t rgb = 0;
            for (int shift : {16, 8, 0})
                rgb |= mix((over >> shift) & 0xFF, (under >> shift) & 0xFF) << shift;
            picture.At(left + x, top + y) = Opaque(rgb);
        }
    return picture;
}
