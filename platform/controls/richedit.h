// TRichEdit: a read-only box of formatted text (a TRichText), without border, caret or
// typing. Text set through SetText/LoadFromText replaces the content in the default
// attributes (the control's font, its size in points at the screen's density).
// The formatting rectangle keeps its distances from the box's edges when the box resizes.
#pragma once

#include <string>

#include "platform/controls/control.h"
#include "platform/graphics/richtext.h"

class TRichEdit;

enum TSearchType : unsigned { stWholeWord = 1, stMatchCase = 2 };
using TSearchTypes = unsigned;

// The attributes of the selection (SelAttributes): reading gives those of its first
// character, writing changes the whole selection.
class TRichEditAttributes {
public:
    explicit TRichEditAttributes(TRichEdit& edit) : edit_(edit) {}
    TColor Color() const;
    void SetColor(TColor value);
    int Size() const; // points
    void SetSize(int points);
    TFontStyles Style() const;
    void SetStyle(TFontStyles value);
    std::string Name() const;
    void SetName(const std::string& value);

private:
    TRichEdit& edit_;
};

class TRichEdit : public TWinControl {
public:
    explicit TRichEdit(TComponent* AOwner);

    TRichText& RichText() { return text_; }
    const TRichText& RichText() const { return text_; }

    // Replaces the content (CR LF, LF or CR end a line).
    void LoadFromText(const std::string& text);
    int TextLength() const { return text_.Length(); }

    int SelStart() const { return selStart_; }
    void SetSelStart(int value); // also empties the selection
    int SelLength() const { return selLength_; }
    void SetSelLength(int value);
    void SelectAll();
    TRichEditAttributes& SelAttributes() { return selAttributes_; }

    // Position of text in [start, start + length), or -1.
    int FindText(const std::string& text, int start, int length, TSearchTypes options) const;
    int WordBreakLeft(int pos) const { return text_.WordBreakLeft(pos); }
    int WordBreakRight(int pos) const { return text_.WordBreakRight(pos); }

    TRect FormatRect() const;
    void SetFormatRect(const TRect& r);

    bool FocusOnPress() const override { return true; }
    // The box's text lies still under nothing that moves; a window-high picture of it
    // (0.6 MB for the rules) would cost more than painting the part its form repaints.
    bool KeepsSurface() const override { return false; }
    void FontChanged() override;
    void TextChanged() override;

protected:
    void PaintWindow(TCanvas& canvas) override;

private:
    friend class TRichEditAttributes;
    void ApplyFontToDefaults();
    int ClampedSelLength() const;

    TRichText text_;
    int selStart_ = 0;
    int selLength_ = 0;
    TRichEditAttributes selAttributes_{*this};
    // Distances of the formatting rectangle from the left, top, right and bottom edges.
    TRect insets_{};
    bool loading_ = false;
};
