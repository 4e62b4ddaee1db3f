/*
 * Parses INI text into lines that remember their byte ranges, and edits it by splicing at those
 * ranges. SplitIniLines cuts and classifies, FindIniKey turns the lines into positions, and both
 * reading and writing use those positions, so a write changes the very line a read would find. No
 * state is kept between calls; names and values are views into the text that was passed in.
 */
#include "platform/os/inisyntax.h"

#include <cstdint>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lines that fit no form keep the kind Other. A leading ';' has no special meaning: with an '='
// further on, the line is a key whose name includes the semicolon.
void Classify(TIniLine& line, std::string_view content)
{
    std::string_view text = Trim(content);
    // Set before the length check, so an overlong line that is not blank still counts as content
    // when a place for a new key is sought.
    line.blank = text.empty();
    if (text.empty() || content.size() > kLongestIniLine)
        return;
    if (text.front() == '[') {
        std::size_t close = text.find(']');
        if (close != std::string_view::npos) {
            line.kind = TIniLineKind::Section;
            line.name = Trim(text.substr(1, close - 1));
        }
        // A '[' without a ']' leaves the line uninterpreted, even when it contains '='. Text after
        // the ']' is ignored.
        return;
    }
    // The first '=' splits the line, so a value may contain more of them: "a=b=c" gives "b=c".
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return;
    line.kind = TIniLineKind::Key;
    line.name = Trim(text.substr(0, equals));
    line.value = Trim(text.substr(equals + 1));
}

int DigitValue(char c, int base)
{
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (base == 16 && LowerAscii(c) >= 'a' && LowerAscii(c) <= 'f')
        digit = LowerAscii(c) - 'a' + 10;
    return digit < base ? digit : -1;
}

// At least one digit, nothing else; `limit` is the largest magnitude allowed.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base, std::uint64_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checking after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit arithmetic cannot overflow however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::optional<int> ParseHex(std::string_view digits)
{
    // Eight hex digits fill the 32 bits; $FFFFFFFF is -1, as the platform's own reader has it.
    std::optional<std::uint64_t> value = ParseDigits(digits, 16, 0xFFFFFFFFu);
    if (!value)
        return std::nullopt;
    return static_cast<int>(static_cast<std::uint32_t>(*value));
}

std::optional<int> ParseDecimal(std::string_view text)
{
    bool negative = !text.empty() && text.front() == '-';
    // One sign at most is removed. A second one fails as a digit, and a sign alone leaves no
    // digits, which fails too.
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    // The negative range reaches one further, so -2147483648 is accepted while 2147483648 is not.
    // The negation below is done in 64 bits because that magnitude does not fit an int.
    std::optional<std::uint64_t> value = ParseDigits(text, 10, negative ? 2147483648u : 2147483647u);
    if (!value)
        return std::nullopt;
    return static_cast<int>(negative ? -static_cast<std::int64_t>(*value) : static_cast<std::int64_t>(*value));
}

} // namespace

// The ranges cover the text without gaps or overlaps: "a=1\r\nb" gives bytes 0 to 5, terminated,
// and 5 to 6, unterminated. Empty text gives no lines.
std::vector<TIniLine> SplitIniLines(std::string_view text)
{
    std::vector<TIniLine> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        // CR LF, LF and a lone CR each end a line.
        std::size_t lineEnd = text.find_first_of("\r\n", begin);
        TIniLine line;
        line.begin = begin;
        line.terminated = lineEnd != std::string_view::npos;
        line.end = text.size();
        if (line.terminated) {
            bool crlf = text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n';
            line.end = lineEnd + (crlf ? 2 : 1);
        }
        // The line end is left out here because Trim removes just spaces and tabs; a CR would
        // otherwise stay in the value.
        std::string_view content = text.substr(begin, (line.terminated ? lineEnd : text.size()) - begin);
        Classify(line, content);
        lines.push_back(line);
        begin = line.end;
    }
    return lines;
}

bool SameIniName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

std::optional<int> ParseIniInteger(std::string_view text)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseHex(text.substr(2));
    if (!text.empty() && text.front() == '$')
        return ParseHex(text.substr(1));
    // Signs belong to decimals alone: "-0x10" ends up here and fails at the 'x'.
    return ParseDecimal(text);
}

TIniPosition FindIniKey(const std::vector<TIniLine>& lines, std::string_view section, std::string_view key)
{
    TIniPosition position;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TIniLine& line = lines[i];
        if (line.kind == TIniLineKind::Section) {
            if (position.section != TIniPosition::npos)
                break; // the first section of that name is the one that counts
            if (SameIniName(line.name, section))
                position.section = position.lastContent = i;
            continue;
        }
        if (position.section == TIniPosition::npos)
            continue;
        // Trailing blank lines do not move this position, so a new key goes above the gap that
        // separates the section from the next one.
        if (!line.blank)
            position.lastContent = i;
        // The first of several equal keys wins. The scan still runs on to the section's end,
        // because lastContent is needed as well.
        if (position.key == TIniPosition::npos && line.kind == TIniLineKind::Key && SameIniName(line.name, key))
            position.key = i;
    }
    return position;
}

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section, std::string_view key)
{
    std::vector<TIniLine> lines = SplitIniLines(text);
    TIniPosition at = FindIniKey(lines, section, key);
    if (at.key == TIniPosition::npos)
        return std::nullopt;
    // The view refers to text, not to the local vector, so it stays valid after the return.
    return lines[at.key].value;
}

bool FitsIniLine(std::string_view section, std::string_view key, std::string_view value)
{
    auto oneLine = [](std::string_view t) { return t.find_first_of("\r\n") == std::string_view::npos; };
    // The strict comparison leaves room for the '=': 4095 bytes of key and value make a line of
    // 4096, the longest that Classify interprets. A key starting with '[' would be read back as a
    // header.
    return !section.empty() && !key.empty() && oneLine(section) && oneLine(key) && oneLine(value)
           && section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos
           && key.front() != '[' && key.size() + value.size() < kLongestIniLine;
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value)
{
    constexpr std::string_view lineEnd = "\r\n";
    std::vector<TIniLine> lines = SplitIniLines(text);
    TIniPosition at = FindIniKey(lines, section, key);
    std::string keyLine = std::string(key) + "=" + std::string(value) + std::string(lineEnd);
    // Only the last line of a text can lack its line end. Without this addition the new line would
    // be glued onto it.
    auto missingLineEnd = [&](std::size_t line) { return lines[line].terminated ? std::string_view() : lineEnd; };

    if (at.key != TIniPosition::npos) {
        const TIniLine& old = lines[at.key];
        // The whole line is replaced, so the key takes the caller's spelling and blanks around the
        // old '=' disappear.
        return std::string(text.substr(0, old.begin)) + keyLine + std::string(text.substr(old.end));
    }
    if (at.section != TIniPosition::npos) {
        // Adding y=2 to section a of "[a]\r\nx=1\r\n\r\n[b]\r\n" inserts at byte 10, after x=1 and
        // before the blank line.
        std::size_t after = lines[at.lastContent].end;
        return std::string(text.substr(0, after)) + std::string(missingLineEnd(at.lastContent)) + keyLine
               + std::string(text.substr(after));
    }
    std::string result(text);
    if (!lines.empty())
        result += missingLineEnd(lines.size() - 1);
    return result + "[" + std::string(section) + "]" + std::string(lineEnd) + keyLine;
}

std::string WithIniValues(std::string_view text, std::string_view section, const TIniValues& values)
{
    std::string result(text);
    // Each round parses the text again because the previous one may have shifted every position. A
    // key given twice finds its own earlier line, so the last value stays.
    for (const auto& [key, value] : values)
        result = WithIniValue(result, section, key, value);
    return result;
}
