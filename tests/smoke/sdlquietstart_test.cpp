/*
 * Runs the decisions about SDL's environment on made-up environments and checks what they would
 * set: the session bus address, the X compose file and the window class. Those functions read
 * variables through a lookup passed in, so a case can be a plain map. TEnvScope is tested on the
 * real environment instead, both for putting values back and for writing nothing where the values
 * already stand. The last test ties the window class to the desktop entry in the source tree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <unistd.h>
#include <vector>

#include "platform/backend/sdl/sdlappid.h"
#include "platform/backend/sdl/sdlquietstart.h"
#include "platform/backend/sdl/sdlvideosystem.h"

namespace {

struct TStartCase {
    const char* What;
    std::map<std::string, std::string> Env;
    bool BusSocket; // a socket at $XDG_RUNTIME_DIR/bus
    bool BusHeldOff;
};

// Collects the settings by name, so that a test can ask whether one is there. Where checked is
// given it receives the path last asked about, and stays as it was when no socket was looked for.
std::map<std::string, std::string> SettingsFor(const std::map<std::string, std::string>& env, bool busSocket,
                                               std::string* checked = nullptr)
{
    // Answers as getenv does: nullptr for a variable that is missing, a pointer to an empty text
    // for one that is set but empty. The cases with an empty value need that difference.
    const auto lookup = [&](const char* name) -> const char* {
        const auto found = env.find(name);
        return found != env.end() ? found->second.c_str() : nullptr;
    };
    const auto isSocket = [&](const std::string& path) {
        if (checked != nullptr) {
            *checked = path;
        }
        return busSocket;
    };
    std::map<std::string, std::string> settings;
    for (const TEnvSetting& s : QuietStartSettings(lookup, isSocket)) {
        settings[s.Name] = s.Value;
    }
    return settings;
}

TEST(SDLQuietStart, HoldsOffTheBusLaunchOnlyWhereNoBusRuns)
{
    // An empty address counts as none. The case without a runtime folder would answer yes to a
    // socket question and still expects the launch held off, since without the folder there is no
    // path to ask about.
    const TStartCase cases[] = {
        {"no bus anywhere", {{"XDG_RUNTIME_DIR", "/run/user/1"}}, false, true},
        {"no runtime folder", {}, true, true},
        {"empty address", {{"DBUS_SESSION_BUS_ADDRESS", ""}}, false, true},
        {"address given", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus"}}, false, false},
        {"socket in the runtime folder", {{"XDG_RUNTIME_DIR", "/run/user/1"}}, true, false},
    };
    for (const TStartCase& c : cases) {
        std::string checked;
        const std::map<std::string, std::string> settings = SettingsFor(c.Env, c.BusSocket, &checked);
        EXPECT_EQ(settings.count("DBUS_SESSION_BUS_ADDRESS") == 1, c.BusHeldOff) << c.What;
        // The socket path matters only where the folder is named and no address is given.
        if (c.Env.count("XDG_RUNTIME_DIR") == 1 && c.Env.count("DBUS_SESSION_BUS_ADDRESS") == 0) {
            EXPECT_EQ(checked, "/run/user/1/bus") << c.What;
        }
    }
}

// Wayland's keyboard library reads the compose variable as well, and reports /dev/null as an
// error: the empty table is for X11 only.
TEST(SDLQuietStart, HoldsOffTheComposeTableOnlyWhereSDLStartsWithX11)
{
    // With no driver asked for, a non-empty DISPLAY wins over Wayland. A driver named in
    // SDL_VIDEODRIVER wins over both displays, in upper or lower case, and the first of a list
    // decides: "Wayland,x11" gives Wayland. "x1" must not pass for "x11", although it is its
    // beginning.
    const struct {
        const char* What;
        std::map<std::string, std::string> Env;
        TVideoSystem System;
    } cases[] = {
        {"X display", {{"DISPLAY", ":0"}}, TVideoSystem::X11},
        {"X display beside Wayland", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, TVideoSystem::X11},
        {"Wayland only", {{"WAYLAND_DISPLAY", "wayland-0"}}, TVideoSystem::Wayland},
        {"empty display", {{"DISPLAY", ""}}, TVideoSystem::Wayland},
        {"nothing named", {}, TVideoSystem::Wayland},
        {"Wayland asked", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "wayland"}}, TVideoSystem::Wayland},
        {"Wayland first of two", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "Wayland,x11"}}, TVideoSystem::Wayland},
        {"X11 asked", {{"WAYLAND_DISPLAY", "w"}, {"SDL_VIDEODRIVER", "X11"}}, TVideoSystem::X11},
        {"another driver", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "kmsdrm"}}, TVideoSystem::Other},
        {"a driver's prefix", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "x1"}}, TVideoSystem::Other},
    };
    for (const auto& c : cases) {
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.Env.find(name);
            return found != c.Env.end() ? found->second.c_str() : nullptr;
        };
        EXPECT_EQ(ExpectedVideoSystem(lookup), c.System) << c.What;
        const std::map<std::string, std::string> settings = SettingsFor(c.Env, true);
        EXPECT_EQ(settings.count("XCOMPOSEFILE") == 1, c.System == TVideoSystem::X11) << c.What;
        if (c.System == TVideoSystem::X11) {
            EXPECT_EQ(settings.at("XCOMPOSEFILE"), "/dev/null") << c.What;
        }
    }
}

TEST(SDLQuietStart, TheScopePutsBackWhatWasSetAndUnsetsWhatWasNot)
{
    setenv("LV_QUIET_SET", "before", 1);
    unsetenv("LV_QUIET_UNSET");
    {
        // One variable exists and the other does not, since the way back differs: the first needs
        // its old value again, the second must be removed, not left empty.
        const TEnvScope scope({{"LV_QUIET_SET", "during"}, {"LV_QUIET_UNSET", "during"}});
        EXPECT_STREQ(std::getenv("LV_QUIET_SET"), "during");
        EXPECT_STREQ(std::getenv("LV_QUIET_UNSET"), "during");
    }
    EXPECT_STREQ(std::getenv("LV_QUIET_SET"), "before");
    EXPECT_EQ(std::getenv("LV_QUIET_UNSET"), nullptr);
    unsetenv("LV_QUIET_SET");
}

// Gives the pointers, not copies of the text: an entry replaced by equal text shows only in its
// address, and comparing vectors of char* compares addresses.
std::vector<char*> EnvironmentEntries()
{
    std::vector<char*> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        entries.push_back(*e);
    }
    return entries;
}

// The program's start sets the quiet environment before its font thread runs; the backend's own
// quiet start must then not touch the environment, which that thread may be reading.
TEST(SDLQuietStart, AStartAlreadyQuietLeavesTheEnvironmentUntouched)
{
    // Entries of the test's own, which a setenv would replace even by the same text; declared
    // first, they outlive the scope that puts the environment back.
    std::vector<std::string> own;
    // An X display named, so that the compose table is held off too.
    setenv("DISPLAY", ":99", 0);
    const std::vector<TEnvSetting> quiet = QuietStartSettings();
    const TEnvScope restore(quiet);
    for (const TEnvSetting& s : quiet) {
        own.push_back(s.Name + "=" + s.Value);
    }
    // putenv stores the pointer itself, so this waits until own is complete: a push_back that
    // moved the strings could leave environ pointing at their old places.
    for (std::string& entry : own) {
        putenv(entry.data());
    }
    // A new variable can move the array itself, a replaced one changes a pointer in it; keeping
    // both notices either.
    char** const array = environ;
    const std::vector<char*> entries = EnvironmentEntries();
    {
        const TEnvScope again(QuietStartSettings());
        EXPECT_EQ(environ, array);
        EXPECT_EQ(EnvironmentEntries(), entries);
    }
    // Checked again after the scope's end, because putting values back would be a write too.
    EXPECT_EQ(environ, array);
    EXPECT_EQ(EnvironmentEntries(), entries);
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/dev/null");
}

struct TAppIdCase {
    const char* What;
    std::map<std::string, std::string> Env;
    std::map<std::string, std::string> Settings;
};

TEST(SDLAppId, NamesTheWindowsAfterTheDesktopEntryUnlessThePlayerChoseAName)
{
    const std::map<std::string, std::string> ours{{"SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryName},
                                                  {"SDL_VIDEO_X11_WMCLASS", kDesktopEntryName}};
    // Either of the two names set by the player is enough to leave both alone, hence the empty
    // expected maps.
    const TAppIdCase cases[] = {
        {"nothing set", {}, ours},
        {"other variables only", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, ours},
        {"the player's Wayland class", {{"SDL_VIDEO_WAYLAND_WMCLASS", "mine"}}, {}},
        {"the player's X11 class, which SDL's Wayland takes too", {{"SDL_VIDEO_X11_WMCLASS", "mine"}}, {}},
    };
    for (const TAppIdCase& c : cases) {
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.Env.find(name);
            return found != c.Env.end() ? found->second.c_str() : nullptr;
        };
        std::map<std::string, std::string> settings;
        for (const TEnvSetting& s : AppIdSettings(lookup)) {
            settings[s.Name] = s.Value;
        }
        EXPECT_EQ(settings, c.Settings) << c.What;
    }
}

// A renamed desktop entry would leave the windows without their entry (icon, name) on a
// desktop that matches them by it.
TEST(SDLAppId, IsTheDesktopEntrysNameAndItsStartupWMClass)
{
    const std::string entry = std::string(LV_SOURCE_DIR) + "/packaging/" + kDesktopEntryName + ".desktop";
    std::ifstream in(entry);
    ASSERT_TRUE(in) << entry << " is missing";
    std::string line;
    std::vector<std::string> classes;
    // Every matching line is collected, so a missing or repeated StartupWMClass fails just as a
    // wrong one does.
    while (std::getline(in, line)) {
        if (line.starts_with("StartupWMClass=")) {
            classes.push_back(line.substr(line.find('=') + 1));
        }
    }
    EXPECT_EQ(classes, std::vector<std::string>{kDesktopEntryName});
}

} // namespace
