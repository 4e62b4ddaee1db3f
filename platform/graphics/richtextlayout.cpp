// Layout and painting of TRichText: greedy word wrap per paragraph, blanks hang at
// the end of a line, a word wider than the line is broken between characters.
#include <algorithm>
#include <cmath>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/fontcache.h"
#include "platform/graphics/richtext.h"
#include "platform/graphics/utf8.h"

namespace {

// Both measuring and painting build their fonts here, so the drawn glyphs match the measured
// advances.
TFont FontFor(const TTextAttributes& a, int pixelsPerInch)
{
    TFont font;
    font.Name = a.Name;
    font.SetSize(a.Size, pixelsPerInch);
    font.Color = a.Color;
    font.Style = a.Style;
    return font;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0; }

// Faces and advances of every character, looked up once per layout.
struct TMeasured {
    // A null face marks a character whose font was not found; it takes no room and is not drawn.
    std::vector<TFontFace*> faces; // per character
    std::vector<int> advances;
};

// Serves a single Build, which moves lines_ out and leaves top_ at the end of the text.
class TLineBuilder {
public:
    TLineBuilder(const TRichText& text, const TMeasured& m, int width) : text_(text), m_(m), width_(width) {}

    // Cuts the text at its breaks and wraps each piece. A text ending in a break gets a further
    // empty line: "ab\n" gives lines [0, 3) and [3, 3). An empty text gives one line of zero
    // height.
    std::vector<TRichTextLine> Build()
    {
        const int n = text_.Length();
        int start = 0;
        while (true) {
            int end = start;
            while (end < n && text_.Chars()[end] != U'\n') {
                ++end;
            }
            WrapParagraph(start, end);
            if (end >= n) {
                break;
            }
            // Added after Emit, so the font of the break does not change the height of a line that
            // has other characters.
            lines_.back().Length += 1; // the paragraph break belongs to the paragraph's last line
            start = end + 1;
        }
        return std::move(lines_);
    }

private:
    void WrapParagraph(int start, int end)
    {
        int pos = start;
        // The body runs at least once, so that an empty paragraph still gets its line.
        do {
            const int lineEnd = LineEnd(pos, end);
            Emit(pos, lineEnd);
            pos = lineEnd;
        } while (pos < end);
    }

    // Returns the end of the line starting at pos. With advances of 10 and a width of 30, "ab cd"
    // breaks at 3, after the blank, and "abcd" also at 3, between characters.
    int LineEnd(int pos, int end) const
    {
        int used = 0;
        int lastBreak = -1;
        for (int i = pos; i < end; ++i) {
            const char32_t c = text_.Chars()[i];
            // Blanks add to the width but never end a line themselves, so they may run past the
            // right edge.
            if (IsBlank(c)) {
                used += m_.advances[i];
                lastBreak = i + 1;
                continue;
            }
            // The first character is accepted even when it is too wide. Without i > pos the line
            // could be empty and WrapParagraph would never move on.
            if (i > pos && used + m_.advances[i] > width_) {
                return lastBreak > pos ? lastBreak : i;
            }
            used += m_.advances[i];
        }
        return end;
    }

    void Emit(int from, int to)
    {
        int ascent = 0;
        int descent = 0;
        for (int i = from; i < to; ++i) {
            Grow(m_.faces[i], ascent, descent);
        }
        if (from == to) {
            // An empty line is as high as the font of its paragraph break (or the text before it).
            const int at = from < text_.Length() ? from : from - 1;
            Grow(at >= 0 ? m_.faces[at] : nullptr, ascent, descent);
        }
        // The highest ascent and the deepest descent may come from different fonts: 12 and 3
        // beside 10 and 5 give a height of 17 and a baseline at 12.
        lines_.push_back({from, to - from, top_, ascent + descent, ascent});
        top_ += ascent + descent;
    }

    static void Grow(TFontFace* face, int& ascent, int& descent)
    {
        if (face != nullptr) {
            ascent = std::max(ascent, face->Metrics().Ascent);
            descent = std::max(descent, face->Metrics().Descent);
        }
    }

    // Only references are held, so the text and its measurements must outlive the builder.
    const TRichText& text_;
    const TMeasured& m_;
    int width_;
    int top_ = 0;
    std::vector<TRichTextLine> lines_;
};

TMeasured Measure(const TRichText& text, int pixelsPerInch)
{
    TMeasured m;
    const int n = text.Length();
    m.faces.resize(static_cast<std::size_t>(n));
    m.advances.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // A character with the same attributes as the one before takes over its face, which saves
        // a font lookup.
        const TTextAttributes& a = text.Attributes(i);
        TFontFace* face =
            (i > 0 && a == text.Attributes(i - 1)) ? m.faces[i - 1] : FindFontFace(FontFor(a, pixelsPerInch));
        m.faces[i] = face;
        const char32_t c = text.Chars()[i];
        // Control characters get no width, as in RenderTextLine. A tab is therefore a place to
        // wrap that takes no room.
        m.advances[i] = face != nullptr && c >= 0x20 ? face->Glyph(c).Advance : 0;
    }
    return m;
}

} // namespace

std::vector<TRichTextLine> TRichText::Layout(int width, int pixelsPerInch) const
{
    const TMeasured m = Measure(*this, pixelsPerInch);
    return TLineBuilder(*this, m, width).Build();
}

void TRichText::Paint(TCanvas& canvas, const TRect& formatRect, int pixelsPerInch) const
{
    const TFont savedFont = canvas.Font;
    const TBrush savedBrush = canvas.Brush;
    const bool wasClipped = canvas.HasClipRect();
    const TRect savedClip = canvas.ClipRect();

    canvas.Brush = {clWhite, TBrushStyle::bsSolid};
    canvas.FillRect(formatRect);
    // TextOut fills the text cell when the brush is solid; a clear brush keeps a run from wiping
    // ink of its neighbours.
    canvas.Brush.Style = TBrushStyle::bsClear;
    // Narrows the caller's clip instead of replacing it, so nothing is drawn outside either
    // rectangle.
    const TRect clip{std::max(savedClip.Left, formatRect.Left), std::max(savedClip.Top, formatRect.Top),
                     std::min(savedClip.Right, formatRect.Right), std::min(savedClip.Bottom, formatRect.Bottom)};
    canvas.SetClipRect(clip);

    const TMeasured m = Measure(*this, pixelsPerInch);
    for (const TRichTextLine& line : TLineBuilder(*this, m, formatRect.Width()).Build()) {
        const int y = formatRect.Top + line.Top;
        // Line tops never decrease, so no later line can be visible either.
        if (y >= clip.Bottom) {
            break;
        }
        int x = formatRect.Left;
        int i = line.Start;
        const int end = line.Start + line.Length;
        while (i < end) {
            int runEnd = i;
            while (runEnd < end && chars_[runEnd] != U'\n' && styleOf_[runEnd] == styleOf_[i]) {
                ++runEnd;
            }
            if (runEnd == i) { // the paragraph break
                ++i;
                continue;
            }
            if (TFontFace* face = m.faces[i]) {
                canvas.Font = FontFor(Attributes(i), pixelsPerInch);
                // TextOut wants the top of the cell, so the run's own ascent is taken off the
                // shared baseline: ascent 10 on baseline 12 starts two rows below the line's top.
                canvas.TextOut(
                    x, y + line.Baseline - face->Metrics().Ascent,
                    EncodeUtf8(chars_.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(runEnd - i))));
                for (int k = i; k < runEnd; ++k) {
                    x += m.advances[k];
                }
            }
            i = runEnd;
        }
    }

    canvas.Font = savedFont;
    canvas.Brush = savedBrush;
    // A canvas that had no clip must go back to having none, not to an explicit rectangle of the
    // same size.
    if (wasClipped) {
        canvas.SetClipRect(savedClip);
    } else {
        canvas.ResetClipRect();
    }
}
