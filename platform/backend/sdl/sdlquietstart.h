// What SDL's video start does for programs with text input or desktop services, held off
// through the environment SDL, Xlib and libdbus read while it starts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/envlookup.h"

struct TEnvSetting {
    std::string Name;
    std::string Value;
};

// Whether a path is a socket.
using TSocketCheck = std::function<bool(const std::string&)>;

// The settings for the start:
// - on X11, an empty compose table: Xlib parses the locale's whole table (about half a megabyte of
//   heap and several milliseconds) for the input method, and the program reads no composed
//   text (its one typed key is Enter, which comes as a key);
// - no session bus where none runs: libdbus would fork and run dbus-launch to start one.
//   A running bus (named in the environment or at its usual socket) is left to SDL.
std::vector<TEnvSetting> QuietStartSettings(const TEnvLookup& lookup, const TSocketCheck& isSocket);

// Sets environment variables for its lifetime and then puts back what was there. A variable
// that already has its value is left alone, and so is the environment when nothing differs.
class TEnvScope {
public:
    explicit TEnvScope(const std::vector<TEnvSetting>& settings);
    ~TEnvScope();
    TEnvScope(const TEnvScope&) = delete;
    TEnvScope& operator=(const TEnvScope&) = delete;

private:
    struct TSaved {
        std::string Name;
        std::optional<std::string> Value;
    };
    std::vector<TSaved> saved_;
};

// The settings for this process's environment and file system.
std::vector<TEnvSetting> QuietStartSettings();
