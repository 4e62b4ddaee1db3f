// The line syntax of INI profile files: what a line is, and how numbers are read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TIniLineKind { Other, Section, Key };

// One line of the file. `begin`/`end` span its bytes including the line end, so lines that
// are not touched can be copied back exactly.
struct TIniLine {
    TIniLineKind kind = TIniLineKind::Other;
    std::string_view name;  // trimmed section or key name
    std::string_view value; // trimmed text after '=' (keys only)
    std::size_t begin = 0;
    std::size_t end = 0;
    bool blank = false; // only blanks (and the line end)
    bool terminated = false;
};

// Lines longer than this are kept in the file but not interpreted.
constexpr std::size_t kLongestIniLine = 4096;

// Views into `text`, which must outlive the result.
std::vector<TIniLine> SplitIniLines(std::string_view text);

bool SameIniName(std::string_view a, std::string_view b); // ASCII letters without regard to case

// Decimal with an optional sign; hexadecimal after "0x"/"0X" (text longer than two
// characters) or after "$". Empty for anything else, or a number that does not fit 32 bits.
std::optional<int> ParseIniInteger(std::string_view text);

// Where in `lines` a section and a key of it are; npos when absent.
struct TIniPosition {
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t section = npos;     // the section's header line
    std::size_t lastContent = npos; // last non-blank line of the section (or its header)
    std::size_t key = npos;         // the key's line
};

TIniPosition FindIniKey(const std::vector<TIniLine>& lines, std::string_view section, std::string_view key);

// The trimmed value of `key` in `section` of `text` (a view into it); empty when absent.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section, std::string_view key);

// True when the names and the value fit into one key line of the format: no line ends,
// no ']' in the section, no '=' in the key, not too long.
bool FitsIniLine(std::string_view section, std::string_view key, std::string_view value);

// `text` with the key set: an existing key gets the value in its place, a missing key goes
// to the end of its section, a missing section to the end of the text. All other bytes
// stay as they were; the written line ends with CR LF. The names must fit (FitsIniLine).
std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

using TIniValues = std::vector<std::pair<std::string, std::string>>;

// WithIniValue for each key in turn.
std::string WithIniValues(std::string_view text, std::string_view section, const TIniValues& values);
