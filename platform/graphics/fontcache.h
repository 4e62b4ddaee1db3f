// Faces of the build's text engine (FreeType with fontconfig, GDI, or a glyph atlas made at
// build time), cached per family, style, pixel size and quality so that drawing text costs
// only table look-ups.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/graphics/canvas.h"

// One rasterised glyph: coverage 0..255, rows top to bottom.
struct TGlyph {
    int Advance = 0; // pen advance in whole pixels
    int Left = 0;    // ink offset from the pen position
    int Top = 0;     // ink rows above the baseline
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Coverage;
};

struct TFontMetrics {
    int Ascent = 0;       // cell rows above the baseline
    int Descent = 0;      // cell rows below it
    int UnderlineTop = 0; // first underline row, counted from the cell's top
    int UnderlineThickness = 1;
    int StrikeOutTop = 0; // first strike-out row, counted from the cell's top
    int StrikeOutThickness = 1;
    int CellHeight() const { return Ascent + Descent; }
};

class TFontFace {
public:
    virtual ~TFontFace() = default;
    virtual const TFontMetrics& Metrics() const = 0;
    virtual const TGlyph& Glyph(char32_t codePoint) = 0;
    virtual std::string FamilyName() const = 0; // of the face actually used
    virtual bool Monochrome() const = 0;
};

// The face for the font's family, style, height and quality; nullptr when no font
// at all can be found. The face lives until the program ends.
TFontFace* FindFontFace(const TFont& font);

// The same from the build's own text engine (FreeType, GDI or the glyph atlas), which
// FindFontFace asks unless a test has put another source of faces in its place.
TFontFace* EngineFontFace(const TFont& font);

using TFaceSource = TFontFace* (*)(const TFont&);

// While it lives, FindFontFace asks source instead: a test draws the same texts with two engines.
class TFaceSourceOverride {
public:
    explicit TFaceSourceOverride(TFaceSource source);
    ~TFaceSourceOverride();
    TFaceSourceOverride(const TFaceSourceOverride&) = delete;
    TFaceSourceOverride& operator=(const TFaceSourceOverride&) = delete;

private:
    TFaceSource previous_;
};

// Reads the system's font configuration on a thread of its own, so that the program's first
// font lookup finds it ready while the window system starts in the meantime; waits for that
// thread when it goes.
class TFontPreparation {
public:
    TFontPreparation();
    ~TFontPreparation();
    TFontPreparation(const TFontPreparation&) = delete;
    TFontPreparation& operator=(const TFontPreparation&) = delete;

private:
    std::thread thread_;
};

// Sum of the advances of the text (control characters take no room).
int MeasureAdvance(TFontFace& face, const std::u32string& text);
