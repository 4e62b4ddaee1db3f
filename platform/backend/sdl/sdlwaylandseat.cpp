/*
 * Makes one short connection to the Wayland compositor to learn whether it advertises wl_seat,
 * through client library calls looked up with dlsym. WaylandSeat asks for the registry, and during
 * one round trip the library reports the globals to NoteGlobal, which sets a flag on WaylandSeat's
 * stack. A failure at any step reads as Unknown, so Missing is returned only once a compositor has
 * answered.
 */
#include "platform/backend/sdl/sdlwaylandseat.h"

#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <wayland-client-core.h>

namespace {

// The client library's calls, found at run time: the program does not link it, so that a
// start on X11 loads nothing of Wayland.
struct TWaylandClient {
    void* Library = nullptr;
    decltype(&wl_display_connect) Connect = nullptr;
    decltype(&wl_display_disconnect) Disconnect = nullptr;
    decltype(&wl_display_roundtrip) Roundtrip = nullptr;
    decltype(&wl_proxy_marshal_flags) MarshalFlags = nullptr;
    decltype(&wl_proxy_get_version) Version = nullptr;
    decltype(&wl_proxy_add_listener) AddListener = nullptr;
    decltype(&wl_proxy_destroy) Destroy = nullptr;
    const wl_interface* RegistryInterface = nullptr;

    TWaylandClient()
    {
        Library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (Library == nullptr) {
            return;
        }
        Find(Connect, "wl_display_connect");
        Find(Disconnect, "wl_display_disconnect");
        Find(Roundtrip, "wl_display_roundtrip");
        Find(MarshalFlags, "wl_proxy_marshal_flags");
        Find(Version, "wl_proxy_get_version");
        Find(AddListener, "wl_proxy_add_listener");
        Find(Destroy, "wl_proxy_destroy");
        RegistryInterface = static_cast<const wl_interface*>(dlsym(Library, "wl_registry_interface"));
    }
    ~TWaylandClient()
    {
        if (Library != nullptr) {
            dlclose(Library);
        }
    }
    TWaylandClient(const TWaylandClient&) = delete;
    TWaylandClient& operator=(const TWaylandClient&) = delete;

    template <typename F> void Find(F& call, const char* name) { call = reinterpret_cast<F>(dlsym(Library, name)); }
    // One missing symbol makes the whole set unusable, since WaylandSeat calls through these
    // pointers unchecked. It is false too when the library did not load, as every pointer then
    // stays null.
    bool Complete() const
    {
        return Connect != nullptr && Disconnect != nullptr && Roundtrip != nullptr && MarshalFlags != nullptr &&
               Version != nullptr && AddListener != nullptr && Destroy != nullptr && RegistryInterface != nullptr;
    }
};

// The registry's events as the protocol orders them: global, global_remove.
struct TRegistryListener {
    void (*Global)(void* data, wl_proxy* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void (*GlobalRemove)(void* data, wl_proxy* registry, std::uint32_t name);
};

// data is WaylandSeat's flag. It is only ever set, so later globals cannot undo a match and a
// second seat changes nothing.
void NoteGlobal(void* data, wl_proxy*, std::uint32_t, const char* interface, std::uint32_t)
{
    if (std::strcmp(interface, "wl_seat") == 0) {
        *static_cast<bool*>(data) = true;
    }
}

void IgnoreRemoval(void*, wl_proxy*, std::uint32_t) {}

constexpr TRegistryListener kListener{NoteGlobal, IgnoreRemoval};
constexpr std::uint32_t kGetRegistry = 1; // wl_display.get_registry

} // namespace

TWaylandSeat WaylandSeat()
{
    // Declared before the connection is made, so its destructor unloads the library after the
    // disconnect on every return path.
    const TWaylandClient client;
    if (!client.Complete()) {
        return TWaylandSeat::Unknown;
    }
    wl_display* display = client.Connect(nullptr);
    if (display == nullptr) {
        return TWaylandSeat::Unknown;
    }
    auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
    // The request's one argument is the id of the new registry object; the library fills it in,
    // and the last nullptr only holds its place.
    wl_proxy* registry = client.MarshalFlags(displayProxy, kGetRegistry, client.RegistryInterface,
                                             client.Version(displayProxy), 0, nullptr);
    bool seat = false;
    bool answered = false;
    if (registry != nullptr) {
        // The listener is only read by the library, whatever its declared type.
        client.AddListener(registry, reinterpret_cast<void (**)(void)>(const_cast<TRegistryListener*>(&kListener)),
                           &seat);
        // The compositor handles requests in order, so the globals it has are announced before
        // this returns. Without the wait, seat would still be false.
        answered = client.Roundtrip(display) >= 0;
        client.Destroy(registry);
    }
    client.Disconnect(display);
    if (!answered) {
        return TWaylandSeat::Unknown;
    }
    return seat ? TWaylandSeat::Offered : TWaylandSeat::Missing;
}
