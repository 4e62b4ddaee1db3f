/*
 * Keeps text as code points with an attribute index per character, and offers range edits, word
 * search and word breaks on it. SetText unifies the paragraph breaks and gives the whole text the
 * default attributes. The range setters hand a small change to ChangeRange, which stores each
 * result through Intern. chars_ and styleOf_ must keep the same length, and each entry of styleOf_
 * must be a valid index into styles_.
 */
#include "platform/graphics/richtext.h"

#include <algorithm>

#include "platform/graphics/utf8.h"

namespace {

enum class TCharClass { Blank, Break, Word, Punctuation };

bool IsWordChar(char32_t c)
{
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) {
        return true;
    }
    if (c >= 0xC0 && c <= 0xFF) {
        return c != 0xD7 && c != 0xF7; // Latin-1 letters, not the multiplication and division signs
    }
    return c >= 0x100 && !(c >= 0x2000 && c <= 0x206F); // general punctuation is no letter
}

TCharClass ClassOf(char32_t c)
{
    if (c == U'\n') {
        return TCharClass::Break;
    }
    // The no-break space counts as a blank; IsWordChar alone would leave it to punctuation.
    if (c == U' ' || c == U'\t' || c == 0xA0) {
        return TCharClass::Blank;
    }
    return IsWordChar(c) ? TCharClass::Word : TCharClass::Punctuation;
}

// Latin-1 capitals sit 32 below their small letters, as in ASCII: 0xC0 becomes 0xE0. Letters
// beyond Latin-1 are compared exactly.
char32_t Fold(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 32;
    }
    return c;
}

std::u32string NormalizeBreaks(const std::u32string& in)
{
    std::u32string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == U'\r') {
            // Swallows the LF of a CR LF pair, so "a\r\nb\rc" keeps five characters and later
            // positions count each break once.
            if (i + 1 < in.size() && in[i + 1] == U'\n') {
                ++i;
            }
            out.push_back(U'\n');
        } else {
            out.push_back(in[i]);
        }
    }
    return out;
}

} // namespace

void TRichText::SetText(const std::string& utf8)
{
    chars_ = NormalizeBreaks(DecodeUtf8(utf8));
    styles_.clear();
    styleOf_.assign(chars_.size(), Intern(DefAttributes));
}

std::string TRichText::Text() const { return EncodeUtf8(chars_); }

const TTextAttributes& TRichText::Attributes(int pos) const
{
    if (pos < 0 || pos >= Length()) {
        return DefAttributes;
    }
    return styles_[static_cast<std::size_t>(styleOf_[pos])];
}

// Equal sets share one index, which lets Paint find runs by comparing integers.
int TRichText::Intern(const TTextAttributes& attributes)
{
    const auto it = std::find(styles_.begin(), styles_.end(), attributes);
    if (it != styles_.end()) {
        return static_cast<int>(it - styles_.begin());
    }
    styles_.push_back(attributes);
    return static_cast<int>(styles_.size()) - 1;
}

template <typename Change> void TRichText::ChangeRange(int start, int length, Change change)
{
    // Clamping cuts off what lies before the text: start -2 with length 5 changes characters 0 to
    // 2.
    const int from = std::clamp(start, 0, Length());
    const int to = length < 0 ? Length() : std::clamp(start + length, from, Length());
    for (int i = from; i < to; ++i) {
        // Works on a copy, since other characters may share the stored set and Intern may
        // reallocate styles_.
        TTextAttributes a = styles_[static_cast<std::size_t>(styleOf_[i])];
        change(a);
        styleOf_[i] = Intern(a);
    }
}

void TRichText::SetAttributes(int start, int length, const TTextAttributes& attributes)
{
    ChangeRange(start, length, [&](TTextAttributes& a) { a = attributes; });
}

void TRichText::SetColor(int start, int length, TColor color)
{
    ChangeRange(start, length, [&](TTextAttributes& a) { a.Color = color; });
}

void TRichText::SetSize(int start, int length, int points)
{
    ChangeRange(start, length, [&](TTextAttributes& a) { a.Size = points; });
}

void TRichText::SetStyle(int start, int length, TFontStyles style)
{
    ChangeRange(start, length, [&](TTextAttributes& a) { a.Style = style; });
}

void TRichText::SetName(int start, int length, const std::string& name)
{
    ChangeRange(start, length, [&](TTextAttributes& a) { a.Name = name; });
}

int TRichText::FindText(const std::string& word, int start, int length, bool wholeWord, bool matchCase) const
{
    const std::u32string w = DecodeUtf8(word);
    const int m = static_cast<int>(w.size());
    const int from = std::clamp(start, 0, Length());
    const int to = length < 0 ? Length() : std::clamp(start + length, from, Length());
    if (m == 0) {
        return -1;
    }
    const auto same = [matchCase](char32_t a, char32_t b) { return matchCase ? a == b : Fold(a) == Fold(b); };
    for (int i = from; i + m <= to; ++i) {
        if (!std::equal(w.begin(), w.end(), chars_.begin() + i, same)) {
            continue;
        }
        // The neighbours are looked up in the whole text, even outside the searched range. A
        // whole-word search for "cat" in "concat cat" rejects position 3, after "n", and returns
        // 7.
        const bool startsWord = i == 0 || !IsWordChar(chars_[i - 1]);
        const bool endsWord = i + m == Length() || !IsWordChar(chars_[i + m]);
        if (!wholeWord || (startsWord && endsWord)) {
            return i;
        }
    }
    return -1;
}

// Skips blanks, then the run of one class before them: in "ab, cd" position 4 gives 2, the comma.
// A paragraph break is a stop of its own and is never joined to a word.
int TRichText::WordBreakLeft(int pos) const
{
    int p = std::clamp(pos, 0, Length());
    while (p > 0 && ClassOf(chars_[p - 1]) == TCharClass::Blank) {
        --p;
    }
    if (p == 0) {
        return 0;
    }
    const TCharClass c = ClassOf(chars_[p - 1]);
    if (c == TCharClass::Break) {
        return p - 1;
    }
    while (p > 0 && ClassOf(chars_[p - 1]) == c) {
        --p;
    }
    return p;
}

int TRichText::WordBreakRight(int pos) const
{
    int p = std::clamp(pos, 0, Length());
    if (p == Length()) {
        return p;
    }
    const TCharClass c = ClassOf(chars_[p]);
    if (c == TCharClass::Break) {
        return p + 1;
    }
    while (p < Length() && ClassOf(chars_[p]) == c) {
        ++p;
    }
    // In "ab, cd" position 2 passes the comma and the blank and gives 4, while position 0 stops at
    // 2.
    while (p < Length() && ClassOf(chars_[p]) == TCharClass::Blank) {
        ++p;
    }
    return p;
}
