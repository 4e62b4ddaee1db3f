// bench_text: the cost of the program's text with the glyph atlas beside FreeType, measured
// side by side in one run: the first face (FreeType's cache with its font matches, or reading
// the atlas), the first drawing of the rules text in every size and style of the card sets
// (each glyph rasterised, or unpacked, once), and the median of drawing it again, the two
// engines in turns.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/glyphatlas.h"
#include "resources/resources.h"
#include "table/rulestext.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int kRepeats = 200;

double Ms(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TFontFace* AtlasFace(const TFont& font)
{
    static TGlyphAtlas atlas(EmbeddedGlyphAtlas());
    return atlas.Find(font);
}

struct TEngine {
    const char* name;
    TFaceSource source;
};

// The rules text's lines, in the sizes of the three card sets and the styles of its emphasis.
void DrawRules(TBitmap& target, const std::vector<std::string>& lines)
{
    TCanvas& c = target.Canvas();
    c.Brush.Style = TBrushStyle::bsClear;
    for (int height : {17, 20, 19}) {
        for (TFontStyles style : {TFontStyles{0}, TFontStyles{fsBold | fsUnderline}, TFontStyles{fsItalic}}) {
            c.Font.Height = height;
            c.Font.Style = style;
            int y = 0;
            for (const std::string& line : lines) {
                c.TextOut(0, y, line);
                y += height;
            }
        }
    }
}

std::vector<std::string> RulesLines()
{
    const std::string text = Cp1252ToUtf8(FindResource("RCDATA", "TXT"));
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    return lines;
}

} // namespace

int main()
{
    const std::vector<std::string> lines = RulesLines();
    TBitmap target;
    target.SetSize(2400, 600);
    const TEngine engines[] = {{"FreeType", EngineFontFace}, {"atlas", AtlasFace}};
    double firstFace[2] = {};
    double firstDrawing[2] = {};
    for (int e = 0; e < 2; ++e) {
        TFaceSourceOverride drawnBy(engines[e].source);
        auto start = TClock::now();
        FindFontFace(TFont{});
        firstFace[e] = Ms(TClock::now() - start);
        start = TClock::now();
        DrawRules(target, lines);
        firstDrawing[e] = Ms(TClock::now() - start);
    }
    // Drawn again in turns, the other engine first every other time.
    std::vector<double> again[2];
    for (int i = 0; i < kRepeats; ++i) {
        for (int turn = 0; turn < 2; ++turn) {
            const int e = (i + turn) % 2;
            TFaceSourceOverride drawnBy(engines[e].source);
            const auto start = TClock::now();
            DrawRules(target, lines);
            again[e].push_back(Ms(TClock::now() - start));
        }
    }
    std::printf("%-10s %12s %16s %16s\n", "engine", "first face", "first drawing", "drawn again");
    for (int e = 0; e < 2; ++e) {
        std::nth_element(again[e].begin(), again[e].begin() + kRepeats / 2, again[e].end());
        std::printf("%-10s %9.2f ms %13.2f ms %13.3f ms\n", engines[e].name, firstFace[e], firstDrawing[e],
                    again[e][kRepeats / 2]);
    }
    std::printf("atlas: %zu bytes in the program\n", EmbeddedGlyphAtlas().size());
    return 0;
}
