/*
 * Shows formatted text by keeping two things in step: the caption, which holds the plain text, and
 * text_, which holds the formatted content and does the searching, attribute changes and painting.
 * New text arrives through LoadFromText or TextChanged and resets the selection. The selection is
 * a start and a length kept here; TRichEditAttributes applies its changes to that range and then
 * asks for a repaint.
 */
#include "platform/controls/richedit.h"

#include <algorithm>

#include "platform/controls/screen.h"

namespace {

int DevicePixelsPerInch() { return Screen != nullptr ? Screen->PixelsPerInch() : 96; }

} // namespace

TRichEdit::TRichEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    SetColor(clWindow);
    SetBoundsRaw(0, 0, 185, 89);
    ApplyFontToDefaults();
}

void TRichEdit::ApplyFontToDefaults()
{
    const TFont& font = Font();
    text_.DefAttributes.Name = font.Name;
    text_.DefAttributes.Size = font.Size(DevicePixelsPerInch());
    text_.DefAttributes.Color = font.Color;
    text_.DefAttributes.Style = font.Style;
}

void TRichEdit::FontChanged()
{
    ApplyFontToDefaults();
    Invalidate();
}

void TRichEdit::LoadFromText(const std::string& text)
{
    // While loading_ is set, a TextChanged raised by SetCaption leaves text_ alone. The SetText
    // below then replaces the content once, whether or not the caption changed.
    loading_ = true;
    SetCaption(text);
    loading_ = false;
    text_.SetText(text);
    selStart_ = 0;
    selLength_ = 0;
    Invalidate();
}

void TRichEdit::TextChanged()
{
    if (!loading_) {
        text_.SetText(Caption());
        selStart_ = 0;
        selLength_ = 0;
    }
    Invalidate();
}

void TRichEdit::SetSelStart(int value)
{
    selStart_ = std::clamp(value, 0, text_.Length());
    // Drops a length set earlier, so callers must set the start first and the length after it.
    selLength_ = 0;
}

// Kept as given, even when negative or too long; ClampedSelLength limits it at the time of use.
void TRichEdit::SetSelLength(int value) { selLength_ = value; }

void TRichEdit::SelectAll()
{
    selStart_ = 0;
    selLength_ = text_.Length();
}

// With 10 characters, start 7 and length 5 this gives min(5, 10 - 7) = 3; a negative length gives
// 0.
int TRichEdit::ClampedSelLength() const
{
    if (selLength_ < 0) {
        return 0;
    }
    return std::min(selLength_, text_.Length() - selStart_);
}

int TRichEdit::FindText(const std::string& text, int start, int length, TSearchTypes options) const
{
    return text_.FindText(text, start, length, (options & stWholeWord) != 0, (options & stMatchCase) != 0);
}

TRect TRichEdit::FormatRect() const
{
    return Rect(insets_.Left, insets_.Top, Width() - insets_.Right, Height() - insets_.Bottom);
}

void TRichEdit::SetFormatRect(const TRect& r)
{
    // In a box of 185 by 89 the rectangle (5, 5, 180, 84) is stored as the distances 5, 5, 5, 5.
    // At width 200 FormatRect then answers a right edge of 195.
    insets_ = Rect(r.Left, r.Top, Width() - r.Right, Height() - r.Bottom);
    Invalidate();
}

void TRichEdit::PaintWindow(TCanvas& canvas)
{
    canvas.Brush.Color = Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(ClientRect());
    const TRect format = FormatRect();
    // Distances that use up the whole box leave an empty rectangle, and then only the background
    // is painted.
    if (!format.IsEmpty()) {
        text_.Paint(canvas, format, DevicePixelsPerInch());
    }
}

// ---- selection attributes -----------------------------------------------------

TColor TRichEditAttributes::Color() const { return edit_.text_.Attributes(edit_.selStart_).Color; }

void TRichEditAttributes::SetColor(TColor value)
{
    edit_.text_.SetColor(edit_.selStart_, edit_.ClampedSelLength(), value);
    edit_.Invalidate();
}

int TRichEditAttributes::Size() const { return edit_.text_.Attributes(edit_.selStart_).Size; }

void TRichEditAttributes::SetSize(int points)
{
    edit_.text_.SetSize(edit_.selStart_, edit_.ClampedSelLength(), points);
    edit_.Invalidate();
}

TFontStyles TRichEditAttributes::Style() const { return edit_.text_.Attributes(edit_.selStart_).Style; }

void TRichEditAttributes::SetStyle(TFontStyles value)
{
    edit_.text_.SetStyle(edit_.selStart_, edit_.ClampedSelLength(), value);
    edit_.Invalidate();
}

std::string TRichEditAttributes::Name() const { return edit_.text_.Attributes(edit_.selStart_).Name; }

void TRichEditAttributes::SetName(const std::string& value)
{
    edit_.text_.SetName(edit_.selStart_, edit_.ClampedSelLength(), value);
    edit_.Invalidate();
}
