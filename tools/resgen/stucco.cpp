/*
 * Builds a seamless grey plaster tile, repeats it over larger areas, and supplies the text mask
 * and edge shading for embossing shapes on it. The tile starts as a height field summed from five
 * layers of wrapped noise, is turned into slopes along one diagonal, and is then stretched to the
 * grey range. A coverage mask passed to the relief function yields a signed grey offset per pixel,
 * which the caller adds to the greys.
 */
#include "stucco.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace {

// Value noise on a lattice of cells x cells that wraps at the tile's edges.
double WrappedValueNoise(const std::vector<double>& lattice, int cells, double u, double v)
{
    // Adding cells after the first remainder keeps negative indices in range. The wrap also closes
    // the seam: with 4 cells, column 4 reads column 0.
    auto at = [&](int i, int j) {
        i = (i % cells + cells) % cells;
        j = (j % cells + cells) % cells;
        return lattice[static_cast<std::size_t>(j) * cells + i];
    };
    int i = static_cast<int>(std::floor(u));
    int j = static_cast<int>(std::floor(v));
    double fu = u - i;
    double fv = v - j;
    // The curve is flat at 0 and 1, so the slope does not jump at lattice lines and no grid shows
    // in the emboss.
    auto smooth = [](double f) { return f * f * (3 - 2 * f); };
    double su = smooth(fu);
    double sv = smooth(fv);
    double top = at(i, j) * (1 - su) + at(i + 1, j) * su;
    double bottom = at(i, j + 1) * (1 - su) + at(i + 1, j + 1) * su;
    return top * (1 - sv) + bottom * sv;
}

std::vector<double> PeriodicHeight(TNoise& noise)
{
    struct TOctave {
        int Cells;
        double Weight;
    };
    // Every lattice divides the tile, so the height field is periodic in 80 pixels.
    const TOctave octaves[] = {{4, 0.6}, {8, 0.8}, {16, 1.0}, {40, 0.9}, {80, 0.6}};
    std::vector<double> height(kTileSize * kTileSize, 0.0);
    for (const TOctave& octave : octaves) {
        std::vector<double> lattice(static_cast<std::size_t>(octave.Cells * octave.Cells));
        for (double& value : lattice)
            value = noise.Next();
        // Lattice cells per pixel: 4 cells give 0.05, so x = 79 lands at 3.95 and blends column 3
        // with column 0. With 80 cells the fraction is zero and each pixel takes its own lattice
        // value.
        double scale = static_cast<double>(octave.Cells) / kTileSize;
        for (int y = 0; y < kTileSize; ++y)
            for (int x = 0; x < kTileSize; ++x)
                height[static_cast<std::size_t>(y) * kTileSize + x] +=
                    octave.Weight * WrappedValueNoise(lattice, octave.Cells, x * scale, y * scale);
    }
    return height;
}

} // namespace

std::vector<std::uint8_t> StuccoTile()
{
    // The fixed seed makes every call return the same tile; changing the order in which values are
    // drawn changes the texture.
    TNoise noise(80);
    std::vector<double> height = PeriodicHeight(noise);
    auto h = [&](int x, int y) {
        // One added tile size is enough because callers step at most one pixel outside: -1 becomes
        // 79 and 80 becomes 0.
        x = (x + kTileSize) % kTileSize;
        y = (y + kTileSize) % kTileSize;
        return height[static_cast<std::size_t>(y) * kTileSize + x];
    };
    // Emboss: the slope towards the light at the top left, on a mid grey.
    std::vector<double> shade(height.size());
    double extreme = 0;
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            double s = (h(x - 1, y - 1) - h(x + 1, y + 1)) + 0.15 * h(x, y);
            shade[static_cast<std::size_t>(y) * kTileSize + x] = s;
            extreme = std::max(extreme, std::abs(s));
        }
    const double middle = (kStuccoDarkest + kStuccoLightest) / 2.0;
    const double span = (kStuccoLightest - kStuccoDarkest) / 2.0;
    std::vector<std::uint8_t> greys(shade.size());
    for (std::size_t i = 0; i < shade.size(); ++i) {
        // Dividing by the largest magnitude maps shades to 157.5 plus or minus 36.5, so the
        // strongest slope lands on 121 or 194.
        double g = middle + span * shade[i] / extreme;
        greys[i] = static_cast<std::uint8_t>(std::clamp(std::lround(g), long{kStuccoDarkest}, long{kStuccoLightest}));
    }
    return greys;
}

std::vector<double> TiledStucco(int width, int height)
{
    // Built on the first call and reused by later ones.
    static const std::vector<std::uint8_t> tile = StuccoTile();
    std::vector<double> greys(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            greys[static_cast<std::size_t>(y) * width + x] =
                tile[static_cast<std::size_t>(y % kTileSize) * kTileSize + x % kTileSize];
    return greys;
}

std::vector<double> TextCoverage(int width, int height, const std::string& text, double fontPixels, double baselineY,
                                 bool bold)
{
    TImage image = Draw(width, height, [&](cairo_t* cr) {
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, fontPixels);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.c_str(), &extents);
        // Centres the inked box rather than the pen position: for width 269, ink 200 wide and
        // bearing 3, the pen starts at 31.5 and the ink at 34.5.
        cairo_move_to(cr, (width - extents.width) / 2 - extents.x_bearing, baselineY);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_show_text(cr, text.c_str());
    });
    std::vector<double> coverage(image.Pixels.size());
    for (std::size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = (image.Pixels[i] >> 24) / 255.0;
    return coverage;
}

double Relief(const std::vector<double>& mask, int width, int height, int x, int y, double depth)
{
    auto m = [&](int px, int py) {
        // Pixels outside the mask count as uncovered, so a shape touching the border gets a wall
        // there.
        if (px < 0 || py < 0 || px >= width || py >= height)
            return 0.0;
        return mask[static_cast<std::size_t>(py) * width + px];
    };
    // Where the shape begins towards the light its top-left wall catches it when raised
    // and lies in shadow when pressed in; the bottom-right wall does the opposite.
    double towardsLight = m(x, y) - 0.5 * (m(x - 1, y - 1) + m(x - 2, y - 2));
    double awayFromLight = m(x, y) - 0.5 * (m(x + 1, y + 1) + m(x + 2, y + 2));
    double raised = std::max(0.0, towardsLight) - std::max(0.0, awayFromLight);
    return raised * depth;
}
