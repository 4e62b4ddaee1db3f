// DrawText: "&" prefixes, hard line breaks, word wrapping, alignment and measuring.
#include <algorithm>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/fontcache.h"
#include "platform/graphics/textmask.h"
#include "platform/graphics/utf8.h"

namespace {

// Text with a flag per character: underlined because an "&" stood before it.
struct TMarkedText {
    // Both members have the same length, and index i means the same character in each; code that
    // adds or cuts text must do so to both.
    std::u32string text;
    std::vector<bool> marked;
};

// "&x" draws x underlined, "&&" draws one "&", a lone "&" at the end draws nothing.
TMarkedText StripPrefixes(const std::u32string& in, bool prefixes)
{
    TMarkedText out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        bool mark = false;
        if (prefixes && in[i] == U'&') {
            // Steps onto the character after the "&", which is then stored like any other. "Sa&ve"
            // becomes "Save" with index 2 marked, and "a&&b" becomes "a&b" with no mark.
            if (++i == in.size()) {
                break;
            }
            mark = in[i] != U'&';
        }
        out.text.push_back(in[i]);
        out.marked.push_back(mark);
    }
    return out;
}

// Takes the half-open range [from, to), with marks kept in step; needs from <= to <= length.
TMarkedText Slice(const TMarkedText& t, std::size_t from, std::size_t to)
{
    return {t.text.substr(from, to - from), std::vector<bool>(t.marked.begin() + static_cast<std::ptrdiff_t>(from),
                                                              t.marked.begin() + static_cast<std::ptrdiff_t>(to))};
}

// Gives at least one line, even for empty text, and a break at the end adds an empty one: "a\n"
// yields "a" and "". In single-line mode break characters are dropped and leave no space, so
// "a\nb" becomes "ab".
std::vector<TMarkedText> SplitParagraphs(const TMarkedText& t, bool singleLine)
{
    std::vector<TMarkedText> lines;
    TMarkedText current;
    for (std::size_t i = 0; i < t.text.size(); ++i) {
        const char32_t c = t.text[i];
        if (c != U'\r' && c != U'\n') {
            current.text.push_back(c);
            current.marked.push_back(t.marked[i]);
            continue;
        }
        if (singleLine) {
            continue;
        }
        // A CR LF pair counts as one break; without this skip it would produce an extra empty
        // line.
        if (c == U'\r' && i + 1 < t.text.size() && t.text[i + 1] == U'\n') {
            ++i;
        }
        lines.push_back(std::move(current));
        current = {};
    }
    lines.push_back(std::move(current));
    return lines;
}

// Greedy wrapping at spaces; a word wider than the line stays whole on a line of its own.
void WrapParagraph(TFontFace& face, const TMarkedText& p, int maxWidth, std::vector<TMarkedText>& lines)
{
    const std::u32string& s = p.text;
    const std::size_t n = s.size();
    // prefix[i] is the width of the first i characters, so any stretch is measured by one
    // subtraction. Control characters count as zero, as they do in MeasureAdvance.
    std::vector<int> prefix(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        prefix[i + 1] = prefix[i] + (s[i] >= 0x20 ? face.Glyph(s[i]).Advance : 0);
    }
    std::size_t pos = 0;
    // The body runs once even for an empty paragraph, so blank lines keep their height.
    do {
        std::size_t lineEnd = pos;
        std::size_t i = pos;
        while (i < n) {
            std::size_t wordEnd = i;
            while (wordEnd < n && s[wordEnd] != U' ') {
                ++wordEnd;
            }
            // The first word is taken whatever its width, so each pass moves forward. With
            // advances of 10 and a limit of 50, "ab cd ef" keeps "ab cd" (exactly 50) and breaks
            // before "ef", which would reach 80.
            if (lineEnd != pos && prefix[wordEnd] - prefix[pos] > maxWidth) {
                break;
            }
            lineEnd = wordEnd;
            i = wordEnd;
            while (i < n && s[i] == U' ') {
                ++i;
            }
        }
        if (lineEnd == pos) {
            lineEnd = i; // nothing but spaces left
        }
        lines.push_back(Slice(p, pos, lineEnd));
        pos = lineEnd;
        // Spaces at a break belong to neither line, so the next one starts at its first word;
        // trailing spaces after the last word are dropped and add no line.
        while (pos < n && s[pos] == U' ') {
            ++pos;
        }
    } while (pos < n);
}

// Turns each marked character into a pixel range measured from the line's start, from its pen
// position to the end of its advance.
std::vector<TUnderlineSpan> MarkedSpans(TFontFace& face, const TMarkedText& line)
{
    std::vector<TUnderlineSpan> spans;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        if (line.marked[i]) {
            const int from = AdvanceBefore(face, line.text, i);
            spans.push_back({from, from + face.Glyph(line.text[i]).Advance});
        }
    }
    return spans;
}

// Rectangles that do not meet give edges in reverse order, so the result must be tested for
// emptiness before use.
TRect Intersect(const TRect& a, const TRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

} // namespace

int TCanvas::DrawText(const std::string& utf8, TRect& r, unsigned flags)
{
    TFontFace* face = FindFontFace(Font);
    if (face == nullptr) {
        // Without a face nothing is measured either: r stays unchanged, even with DT_CALCRECT.
        return 0;
    }
    const bool singleLine = (flags & DT_SINGLELINE) != 0;
    // Prefixes go before splitting and wrapping, so a removed "&" takes no width and the marks
    // follow their characters onto the right line.
    const TMarkedText text = StripPrefixes(DecodeUtf8(utf8), (flags & DT_NOPREFIX) == 0);
    std::vector<TMarkedText> lines;
    for (const TMarkedText& paragraph : SplitParagraphs(text, singleLine)) {
        if (!singleLine && (flags & DT_WORDBREAK) != 0) {
            WrapParagraph(*face, paragraph, r.Width(), lines);
        } else {
            lines.push_back(paragraph);
        }
    }
    const int cell = face->Metrics().CellHeight();
    const int height = cell * static_cast<int>(lines.size());
    // Measuring only: r is resized from its top left corner and nothing is drawn. When wrapping,
    // the width passed in was the limit, and Right now moves to the widest resulting line.
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const TMarkedText& line : lines) {
            widest = std::max(widest, MeasureAdvance(*face, line.text));
        }
        r.Right = r.Left + widest;
        r.Bottom = r.Top + height;
        return height;
    }
    // Like the platform, vertical centring applies to single lines only.
    int y = singleLine && (flags & DT_VCENTER) ? r.Top + (r.Height() - cell) / 2 : r.Top;
    const TRect clip = Intersect(ClipRect(), r);
    if (clip.IsEmpty()) {
        // The full text height is returned even when no part of it is visible.
        return height;
    }
    for (const TMarkedText& line : lines) {
        const TTextMask mask = RenderTextLine(*face, line.text, Font.Style, MarkedSpans(*face, line));
        int x = r.Left;
        if (flags & DT_CENTER) {
            x = r.Left + (r.Width() - mask.CellWidth) / 2;
        } else if (flags & DT_RIGHT) {
            x = r.Right - mask.CellWidth;
        }
        const TTextPlacement at{x, y, false, Font.Color, Brush.Style == TBrushStyle::bsSolid, Brush.Color};
        CompositeTextMask(target_, clip, mask, at);
        y += cell;
    }
    return height;
}
