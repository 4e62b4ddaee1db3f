/*
 * Works out which environment variables should differ while SDL's video starts, and applies them
 * for the length of a scope. QuietStartSettings only decides, asking through the lookup and socket
 * functions it is given; TEnvScope does the writing and, in its destructor, the undoing.
 */
#include "platform/backend/sdl/sdlquietstart.h"

#include <cstdlib>
#include <sys/stat.h>

#include "platform/backend/sdl/sdlvideosystem.h"

namespace {

// An address libdbus cannot use: the session bus counts as missing, without a launch.
constexpr const char* kNoBus = "disabled:";

// A non-empty address counts as a running bus without being tried; otherwise the socket named bus
// in the runtime directory decides.
bool SessionBusRuns(const TEnvLookup& lookup, const TSocketCheck& isSocket)
{
    const char* address = lookup("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return true;
    }
    const char* runtime = lookup("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime != '\0' && isSocket(std::string(runtime) + "/bus");
}

bool IsSocket(const std::string& path)
{
    struct stat s{};
    return stat(path.c_str(), &s) == 0 && S_ISSOCK(s.st_mode);
}

} // namespace

std::vector<TEnvSetting> QuietStartSettings(const TEnvLookup& lookup, const TSocketCheck& isSocket)
{
    std::vector<TEnvSetting> settings;
    // Wayland's keyboard library reads the variable too, and takes /dev/null for a broken table.
    if (ExpectedVideoSystem(lookup) == TVideoSystem::X11) {
        settings.push_back({"XCOMPOSEFILE", "/dev/null"});
    }
    if (!SessionBusRuns(lookup, isSocket)) {
        settings.push_back({"DBUS_SESSION_BUS_ADDRESS", kNoBus});
    }
    return settings;
}

std::vector<TEnvSetting> QuietStartSettings() { return QuietStartSettings(ProcessEnvironment, IsSocket); }

TEnvScope::TEnvScope(const std::vector<TEnvSetting>& settings)
{
    for (const TEnvSetting& s : settings) {
        const char* before = std::getenv(s.Name.c_str());
        // A variable skipped here is not saved either, so the destructor leaves it alone.
        if (before != nullptr && s.Value == before) {
            continue;
        }
        // The old value is copied before setenv can invalidate the pointer; nullopt marks a
        // variable that was not set, as distinct from an empty one.
        saved_.push_back({s.Name, before != nullptr ? std::optional<std::string>(before) : std::nullopt});
        setenv(s.Name.c_str(), s.Value.c_str(), 1);
    }
}

TEnvScope::~TEnvScope()
{
    // Undoing in reverse order gives a name listed twice its first value back.
    for (auto s = saved_.rbegin(); s != saved_.rend(); ++s) {
        if (s->Value) {
            setenv(s->Name.c_str(), s->Value->c_str(), 1);
        } else {
            unsetenv(s->Name.c_str());
        }
    }
}
