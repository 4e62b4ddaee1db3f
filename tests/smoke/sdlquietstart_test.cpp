/*
 * Checks which settings QuietStartSettings chooses and how TEnvScope applies them and takes them
 * back. The first test passes in its own lookup functions, so its cases do not depend on the real
 * environment. The other two work on the environment of the test process, which all tests in the
 * program share, and so they undo their changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <unistd.h>
#include <vector>

#include "platform/backend/sdl/sdlquietstart.h"

namespace {

struct TStartCase {
    const char* What;
    std::map<std::string, std::string> Env;
    bool BusSocket; // a socket at $XDG_RUNTIME_DIR/bus
    bool BusHeldOff;
};

TEST(SDLQuietStart, HoldsOffTheComposeTableAlwaysAndTheBusLaunchOnlyWhereNoBusRuns)
{
    const TStartCase cases[] = {
        {"no bus anywhere", {{"XDG_RUNTIME_DIR", "/run/user/1"}}, false, true},
        {"no runtime folder", {}, true, true},
        {"empty address", {{"DBUS_SESSION_BUS_ADDRESS", ""}}, false, true},
        {"address given", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus"}}, false, false},
        {"socket in the runtime folder", {{"XDG_RUNTIME_DIR", "/run/user/1"}}, true, false},
    };
    for (const TStartCase& c : cases) {
        std::string checked;
        // Gives null for a name that Env lacks, as getenv does, which keeps "not set" apart from
        // "set but empty".
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.Env.find(name);
            return found != c.Env.end() ? found->second.c_str() : nullptr;
        };
        const auto isSocket = [&](const std::string& path) {
            // Records the path asked about, so that the check below can tell how it was built from
            // XDG_RUNTIME_DIR.
            checked = path;
            return c.BusSocket;
        };
        std::map<std::string, std::string> settings;
        for (const TEnvSetting& s : QuietStartSettings(lookup, isSocket)) {
            settings[s.Name] = s.Value;
        }
        EXPECT_EQ(settings["XCOMPOSEFILE"], "/dev/null") << c.What;
        EXPECT_EQ(settings.count("DBUS_SESSION_BUS_ADDRESS") == 1, c.BusHeldOff) << c.What;
        if (c.Env.count("XDG_RUNTIME_DIR") == 1 && c.Env.count("DBUS_SESSION_BUS_ADDRESS") == 0) {
            EXPECT_EQ(checked, "/run/user/1/bus") << c.What;
        }
    }
}

TEST(SDLQuietStart, TheScopePutsBackWhatWasSetAndUnsetsWhatWasNot)
{
    setenv("LV_QUIET_SET", "before", 1);
    unsetenv("LV_QUIET_UNSET");
    {
        const TEnvScope scope({{"LV_QUIET_SET", "during"}, {"LV_QUIET_UNSET", "during"}});
        EXPECT_STREQ(std::getenv("LV_QUIET_SET"), "during");
        EXPECT_STREQ(std::getenv("LV_QUIET_UNSET"), "during");
    }
    EXPECT_STREQ(std::getenv("LV_QUIET_SET"), "before");
    EXPECT_EQ(std::getenv("LV_QUIET_UNSET"), nullptr);
    unsetenv("LV_QUIET_SET");
}

// Collects the pointers, not the text, so comparing two results also reveals an entry replaced by
// equal text.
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
    const TEnvScope restore(QuietStartSettings());
    for (const char* name : {"XCOMPOSEFILE", "DBUS_SESSION_BUS_ADDRESS"}) {
        own.push_back(std::string(name) + "=" + std::getenv(name));
    }
    for (std::string& entry : own) {
        // putenv puts the string itself into the environment, not a copy, so the entries now point
        // into own. That is why own is filled completely first: a growing vector could move its
        // strings.
        putenv(entry.data());
    }
    // The array and its entries are compared separately, because adding a name can move the array
    // while replacing a value changes just one entry.
    char** const array = environ;
    const std::vector<char*> entries = EnvironmentEntries();
    {
        const TEnvScope again(QuietStartSettings());
        EXPECT_EQ(environ, array);
        EXPECT_EQ(EnvironmentEntries(), entries);
    }
    EXPECT_EQ(environ, array);
    EXPECT_EQ(EnvironmentEntries(), entries);
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/dev/null");
}

} // namespace
