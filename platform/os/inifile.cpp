#include "platform/os/inifile.h"

#include "platform/os/atomicfile.h"
#include "platform/os/inisyntax.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool FitsOnOneLine(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

bool WritableNames(const std::string& section, const std::string& key, const std::string& value)
{
    return !section.empty() && !key.empty() && FitsOnOneLine(section) && FitsOnOneLine(key)
        && FitsOnOneLine(value) && section.find(']') == std::string::npos && key.find('=') == std::string::npos
        && key.front() != '[' && key.size() + value.size() < kLongestIniLine;
}

// The file's text with the key set, following the placement rules of WriteString.
std::string WithKey(const std::string& text, const std::string& section, const std::string& key,
                    const std::string& value)
{
    std::vector<TIniLine> lines = SplitIniLines(text);
    TIniPosition at = FindIniKey(lines, section, key);
    std::string keyLine = key + "=" + value + std::string(kLineEnd);
    std::string_view source(text);
    auto missingLineEnd = [&](std::size_t line) {
        return lines[line].terminated ? std::string_view() : kLineEnd;
    };

    if (at.key != TIniPosition::npos) {
        const TIniLine& old = lines[at.key];
        return std::string(source.substr(0, old.begin)) + keyLine + std::string(source.substr(old.end));
    }
    if (at.section != TIniPosition::npos) {
        std::size_t after = lines[at.lastContent].end;
        return std::string(source.substr(0, after)) + std::string(missingLineEnd(at.lastContent)) + keyLine
            + std::string(source.substr(after));
    }
    std::string result = text;
    if (!lines.empty())
        result += missingLineEnd(lines.size() - 1);
    return result + "[" + section + "]" + std::string(kLineEnd) + keyLine;
}

} // namespace

std::optional<std::string> TIniFile::FindValue(const std::string& section, const std::string& key) const
{
    TFileContent file = ReadFileCapped(path_, kLargestFile);
    if (file.state != TFileState::Read)
        return std::nullopt;
    std::vector<TIniLine> lines = SplitIniLines(file.bytes);
    TIniPosition at = FindIniKey(lines, section, key);
    if (at.key == TIniPosition::npos)
        return std::nullopt;
    return std::string(lines[at.key].value);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    return FindValue(section, key).value_or(def);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const
{
    std::optional<std::string> text = FindValue(section, key);
    return text ? ParseIniInteger(*text).value_or(def) : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (!WritableNames(section, key, value))
        return false;
    TFileContent file = ReadFileCapped(path_, kLargestFile);
    if (file.state != TFileState::Read && file.state != TFileState::Missing)
        return false;
    std::string text = WithKey(file.bytes, section, key, value);
    return text.size() <= kLargestFile && ReplaceFile(path_, text);
}

bool TIniFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

bool TIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    return WriteString(section, key, value ? "1" : "0");
}
