// INI profile files: sections of key=value lines, read and written by section and key
// name without regard to case. Opening never fails: a missing or unreadable file simply
// holds no keys.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/os/atomicfile.h"
#include "platform/os/inisyntax.h"

class TIniFile {
public:
    explicit TIniFile(std::string path) : path_(std::move(path)) {}

    const std::string& FileName() const { return path_; }

    // The value, trimmed of blanks; `def` when the file, section or key is missing.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // `def` unless the value is a number (see ParseIniInteger).
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // ReadInteger with 1 or 0 as the default, true when not 0.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    // Each write replaces the file atomically: an existing key gets the value in its place,
    // a missing key goes to the end of its section, a missing section to the end of the
    // file. All other bytes stay as they were; written lines end with CR LF. False with the
    // reason (and the file unchanged) when it cannot be written, when names or value would break the line
    // format, or when the file is unreadable or over kLargestFile, before or after the
    // write (it cannot be rewritten without losing what was not read).
    TWriteResult WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Several keys of one section in one replace: the file is read once and written once,
    // so it never holds some of the values without the others. The bytes are those the
    // single writes in this order would give.
    TWriteResult WriteStrings(const std::string& section, const TIniValues& values);
    TWriteResult WriteInteger(const std::string& section, const std::string& key, int value);
    TWriteResult WriteBool(const std::string& section, const std::string& key, bool value);

    // More is never read: a huge file gives the defaults.
    static constexpr std::size_t kLargestFile = 1024 * 1024;

private:
    std::optional<std::string> FindValue(const std::string& section, const std::string& key) const;

    std::string path_;
};
