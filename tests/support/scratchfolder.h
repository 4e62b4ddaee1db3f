// What the tests need of the system and its C library, the same on every system: a new
// scratch folder of their own and environment variables set or removed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

// A new empty folder in the system's temporary folder, named `prefix` and six random
// letters; empty when none can be made.
inline std::string MakeScratchFolder(const std::string& prefix)
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        return {};
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i)
            name += static_cast<char>('a' + random() % 26);
        const std::filesystem::path folder = base / name;
        if (std::filesystem::create_directory(folder, error)) {
            // Private, as mkdtemp makes it: the runtime folder a test points at must be.
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
            return folder.string();
        }
    }
    return {};
}

// Sets `name` to `value`, or removes it when there is none.
inline void SetEnvironment(const std::string& name, const std::optional<std::string>& value)
{
#ifdef _WIN32
    // An empty value removes the variable there.
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
#endif
}
