/*
 * Keeps no copy of the file in memory: each read or write loads it afresh through ReadFileCapped.
 * The typed reads go through FindValue and fall back to def, while the typed writes turn their
 * value into text and end in WriteStrings, which edits the whole text in memory and hands it to
 * ReplaceFile.
 */
#include "platform/os/inifile.h"

#include "platform/os/atomicfile.h"
#include "platform/os/inisyntax.h"

std::optional<std::string> TIniFile::FindValue(const std::string& section, const std::string& key) const
{
    TFileContent file = ReadFileCapped(path_, kLargestFile);
    if (file.state != TFileState::Read)
        return std::nullopt;
    std::optional<std::string_view> value = FindIniValue(file.bytes, section, key);
    // The view points into file.bytes, which ends with this call, so the value is copied out.
    return value ? std::optional<std::string>(*value) : std::nullopt;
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
    // Text that is no number, such as "true", gives def; "2" gives true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

TWriteResult TIniFile::WriteStrings(const std::string& section, const TIniValues& values)
{
    // Checks every pair before the file is read, so one bad pair means none is written.
    for (const auto& [key, value] : values)
        if (!FitsIniLine(section, key, value))
            return TWriteResult::Failed("a name or value does not fit a line of the file");
    TFileContent file = ReadFileCapped(path_, kLargestFile);
    if (file.state == TFileState::TooLarge)
        return TWriteResult::Failed("the file is larger than " + std::to_string(kLargestFile >> 20) + " MiB");
    if (file.state == TFileState::Unreadable)
        return TWriteResult::Failed("the file cannot be read");
    // A missing file gets this far and counts as empty text, so the first write creates it.
    std::string text = WithIniValues(file.bytes, section, values);
    // A larger file would be refused by the next read, losing every key to the defaults.
    if (text.size() > kLargestFile)
        return TWriteResult::Failed("it would grow larger than " + std::to_string(kLargestFile >> 20) + " MiB");
    return ReplaceFile(path_, text);
}

TWriteResult TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    return WriteStrings(section, {{key, value}});
}

TWriteResult TIniFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

TWriteResult TIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    return WriteString(section, key, value ? "1" : "0");
}
