// TRichText: the formatted-text model behind the rich-text box. Plain text with
// attributes per character, word search, word-break search, layout with word wrap
// into a formatting rectangle, and painting on white.
//
// Positions count characters (code points). Lines ended by CR LF, LF or CR are
// paragraphs; the model keeps each paragraph break as one "\n" character.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/canvas.h"

struct TTextAttributes {
    std::string Name = "Arial";
    int Size = 10; // points
    TColor Color = clBlack;
    TFontStyles Style = 0;
    friend bool operator==(const TTextAttributes&, const TTextAttributes&) = default;
};

// One laid-out line: characters [Start, Start + Length), rows Top .. Top + Height - 1
// of the formatting rectangle, the baseline Baseline rows below Top.
struct TRichTextLine {
    int Start = 0;
    int Length = 0;
    int Top = 0;
    int Height = 0;
    int Baseline = 0;
};

class TRichText {
public:
    TTextAttributes DefAttributes; // given to the characters of SetText

    void SetText(const std::string& utf8);
    std::string Text() const; // UTF-8, paragraph breaks as "\n"
    int Length() const { return static_cast<int>(chars_.size()); }
    const std::u32string& Chars() const { return chars_; }

    const TTextAttributes& Attributes(int pos) const;
    // A range is clamped to the text; a negative length reaches to its end.
    void SetAttributes(int start, int length, const TTextAttributes& attributes);
    void SetAttributes(const TTextAttributes& attributes) { SetAttributes(0, -1, attributes); }
    void SetColor(int start, int length, TColor color);
    void SetSize(int start, int length, int points);
    void SetStyle(int start, int length, TFontStyles style);
    void SetName(int start, int length, const std::string& name);

    // Position of word within [start, start + length) (length < 0: to the end), or -1.
    // Letters are compared without regard to case unless matchCase.
    int FindText(const std::string& word, int start, int length, bool wholeWord, bool matchCase = false) const;
    // The start of the word at or left of pos (skipping blanks left of pos).
    int WordBreakLeft(int pos) const;
    // The next word break right of pos: past the word (or run of punctuation) at pos and the blanks after it.
    int WordBreakRight(int pos) const;

    std::vector<TRichTextLine> Layout(int width, int pixelsPerInch) const;
    // Fills formatRect white and draws the text wrapped to its width, clipped to it.
    void Paint(TCanvas& canvas, const TRect& formatRect, int pixelsPerInch) const;

private:
    template <typename Change> void ChangeRange(int start, int length, Change change);
    int Intern(const TTextAttributes& attributes);

    std::u32string chars_;
    std::vector<int> styleOf_;            // per character, index into styles_
    std::vector<TTextAttributes> styles_; // distinct attribute sets in use
};
