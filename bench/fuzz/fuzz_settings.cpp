// The settings reader and writer on any text: what is read lies in range, what is written
// reads back, writing again changes nothing, and every other key keeps its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/inisyntax.h"
#include "shell/settings.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Same(const TSettings& a, const TSettings& b)
{
    return a.kahi == b.kahi && a.higf == b.higf && a.welche == b.welche && a.ton == b.ton && a.doch == b.doch;
}

bool InRange(const TSettings& s) { return s.kahi >= 1 && s.kahi <= 3 && s.higf <= 2 && s.welche >= 0 && s.welche <= 2; }

bool IsOurKey(std::string_view section, std::string_view key)
{
    if (!SameIniName(section, "setup"))
        return false;
    for (const char* ours : {"kahi", "higf", "weka", "ton", "ein"})
        if (SameIniName(key, ours))
            return true;
    return false;
}

// Every key of a named section that the program does not write, with the value it reads.
struct TOtherKey {
    std::string section, key;
    std::optional<std::string_view> value;
};

std::vector<TOtherKey> OtherKeys(std::string_view text)
{
    std::vector<TOtherKey> keys;
    std::string_view section;
    bool inSection = false;
    for (const TIniLine& line : SplitIniLines(text)) {
        if (line.kind == TIniLineKind::Section) {
            section = line.name;
            inSection = true;
        } else if (line.kind == TIniLineKind::Key && inSection && !section.empty() && !line.name.empty()
                   && !IsOurKey(section, line.name)) {
            keys.push_back({std::string(section), std::string(line.name), FindIniValue(text, section, line.name)});
        }
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // What is read is always a choice that exists.
    const TSettings read = ParseSettings(text);
    Require(InRange(read));

    // Written back it reads the same, and a second write changes no byte.
    const std::string same = WithIniValues(text, "setup", SettingsValues(read));
    Require(Same(ParseSettings(same), read));
    Require(WithIniValues(same, "setup", SettingsValues(read)) == same);

    // Other choices, taken from the first bytes, read back as written; other keys keep theirs.
    auto byte = [&](std::size_t i) { return size > i ? data[i] : 0; };
    const TSettings chosen{1 + byte(0) % 3, static_cast<std::uint8_t>(byte(1) % 3), byte(2) % 3, (byte(3) & 1) != 0,
                           (byte(4) & 1) != 0};
    const std::string written = WithIniValues(text, "setup", SettingsValues(chosen));
    Require(Same(ParseSettings(written), chosen));
    for (const TOtherKey& other : OtherKeys(text))
        Require(FindIniValue(written, other.section, other.key) == other.value);

    // A number read is written back as a text that reads as the same number.
    if (std::optional<std::string_view> value = FindIniValue(text, "setup", "kahi"))
        if (std::optional<int> number = ParseIniInteger(*value))
            Require(ParseIniInteger(std::to_string(*number)) == number);
    return 0;
}
