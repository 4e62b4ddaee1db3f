// TCanvas: drawing on a TBitmap with the raster rules of the platform.
//
// Rules (pinned by tests):
// - A rectangle (x1, y1)-(x2, y2) covers columns x1..x2-1 and rows y1..y2-1.
// - LineTo leaves out its end point.
// - A pen of width n is centred on the outline: it covers p - n/2 .. p + (n-1)/2
//   around the outline pixel p (outline of Rectangle: x1 and x2-1, y1 and y2-1).
// - RoundRect takes the corner ellipse's full width and height.
// - FloodFill(fsSurface) replaces the 4-connected area of the given colour.
// - Draw of a Transparent bitmap leaves out its TransparentColor().
// - Ellipse (and each corner of RoundRect) holds the pixels whose centres lie inside
//   the ellipse through the box's outer pixel centres; the pen strokes its edge pixels.
// - Text is rasterised by FreeType; fqNonAntialiased gives two-colour glyphs. The text
//   cell is the advance width by the face's ascent + descent. At Orientation 900,
//   TextOut(x, y) covers columns x..x+cy-1 and rows y-cx..y-1, reading bottom to top.
// - DrawText clips to its rectangle; DT_VCENTER applies with DT_SINGLELINE only;
//   DT_WORDBREAK breaks at blanks and keeps a word wider than the line whole.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/types.h"

class TBitmap;

enum class TBrushStyle { bsSolid, bsClear };

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

enum class TFontQuality { fqDefault, fqAntialiased, fqNonAntialiased };

enum class TFillStyle { fsSurface, fsBorder };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TFont {
    std::string Name = "Arial"; // family, resolved through fontconfig
    int Height = 13;            // character height (em size) in pixels
    TColor Color = clBlack;
    TFontStyles Style = 0;
    int Orientation = 0; // tenths of a degree: 0 or 900 (reads bottom to top)
    TFontQuality Quality = TFontQuality::fqDefault;

    // Points at a pixel density: Height := round(points * dpi / 72).
    void SetSize(int points, int pixelsPerInch);
    int Size(int pixelsPerInch) const;
    friend bool operator==(const TFont&, const TFont&) = default;
};

// DrawText flags.
enum : unsigned {
    DT_LEFT = 0,
    DT_CENTER = 1,
    DT_RIGHT = 2,
    DT_VCENTER = 4,
    DT_SINGLELINE = 0x20,
    DT_WORDBREAK = 0x10,
    DT_NOPREFIX = 0x800,
    DT_CALCRECT = 0x400,
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& target);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    TBitmap& Target() { return target_; }
    TRect ClipRect() const; // the whole target, or the part of it set by SetClipRect
    // Limits every drawing operation to r (within the target) until ResetClipRect.
    void SetClipRect(const TRect& r);
    void ResetClipRect();
    bool HasClipRect() const { return clipped_; }
    // An outer limit that SetClipRect and ResetClipRect stay within: a control repainting
    // part of its surface sets it, so its painting code needs to know nothing of it.
    void SetClipLimit(const TRect& r);
    void ClearClipLimit() { limited_ = false; }

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    void MoveTo(int x, int y);
    void LineTo(int x, int y); // end point left out
    TPoint PenPos() const { return penPos_; }

    void FillRect(const TRect& r);  // brush colour, no outline
    void FrameRect(const TRect& r); // one-pixel frame in the brush colour
    void Rectangle(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
    void Ellipse(int x1, int y1, int x2, int y2);
    void FloodFill(int x, int y, TColor color, TFillStyle style);

    void Draw(int x, int y, const TBitmap& picture); // honours picture.Transparent
    void StretchDraw(const TRect& dest, const TBitmap& picture);
    void CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect);

    // Text background: the brush colour when bsSolid, nothing when bsClear.
    void TextOut(int x, int y, const std::string& utf8);
    TSize TextExtent(const std::string& utf8) const; // single line, along the text
    int TextWidth(const std::string& utf8) const { return TextExtent(utf8).cx; }
    int TextHeight(const std::string& utf8) const { return TextExtent(utf8).cy; }
    // "&" marks the next letter as underlined unless DT_NOPREFIX ("&&" draws one "&").
    // Returns the height of the text drawn; with DT_CALCRECT only measures and
    // widens or narrows r to the text.
    int DrawText(const std::string& utf8, TRect& r, unsigned flags);

private:
    void FillClipped(const TRect& r, TColor color);
    void StampPen(int x, int y, const TRect& clip);
    void PaintRegion(int top, const std::vector<std::pair<int, int>>& spans);
    void DrawLine(TPoint from, TPoint to);

    TBitmap& target_;
    TPoint penPos_;
    bool clipped_ = false;
    TRect clip_;
    bool limited_ = false;
    TRect limit_;
};
