#include "platform/os/paths.h"
#include "platform/os/posix/userfolders.h"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>

#include "platform/os/atomicfile.h"

namespace {

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ConfigFolder(const std::string& home)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (config != nullptr && config[0] == '/')
        return std::string(config) + '/';
    return home.empty() ? std::string() : home + ".config/";
}

// The value of a line like XDG_DOCUMENTS_DIR="$HOME/Dokumente", with $HOME expanded;
// empty when the line is not that entry or not in the form the XDG tools write.
std::string DocumentsEntry(std::string_view line, const std::string& home)
{
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.substr(start, key.size()) != key)
        return {};
    std::string_view value = line.substr(start + key.size());
    std::size_t end = value.find_last_not_of(" \t\r");
    value = end == std::string_view::npos ? std::string_view() : value.substr(0, end + 1);
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return {};
    value = value.substr(1, value.size() - 2);
    constexpr std::string_view homeVariable = "$HOME";
    if (value.substr(0, homeVariable.size()) == homeVariable) {
        std::string_view rest = value.substr(homeVariable.size());
        if (home.empty() || (!rest.empty() && rest.front() != '/'))
            return {};
        while (!rest.empty() && rest.front() == '/')
            rest.remove_prefix(1);
        return home + std::string(rest);
    }
    return value.empty() || value.front() != '/' ? std::string() : std::string(value);
}

std::string DocumentsFromUserDirs(const std::string& home)
{
    std::string config = ConfigFolder(home);
    if (config.empty())
        return {};
    // The same careful reading as the settings: capped, and no hang on a FIFO.
    constexpr std::size_t largestUserDirs = 64 * 1024;
    TFileContent file = ReadFileCapped(config + "user-dirs.dirs", largestUserDirs);
    std::string_view text = file.state == TFileState::Read ? std::string_view(file.bytes) : std::string_view();
    std::string found;
    while (found.empty() && !text.empty()) {
        std::size_t end = text.find('\n');
        found = DocumentsEntry(text.substr(0, end), home);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return found;
}

} // namespace

std::string DocumentsFolder()
{
    std::string home = HomeFolder();
    std::string documents = DocumentsFromUserDirs(home);
    if (!documents.empty() && IsFolder(documents))
        return documents.back() == '/' ? documents : documents + '/';
    return home;
}
