// Whether the Wayland compositor SDL would connect to offers a seat (a keyboard and pointer).
// SDL 2.26 crashes in its video start on a compositor without one; asked first, the program
// can refuse in words instead.
#pragma once

enum class TWaylandSeat {
    Unknown, // no compositor answered (or the client library is missing): SDL decides
    Offered,
    Missing,
};

// Connects to the compositor SDL would use (WAYLAND_DISPLAY, XDG_RUNTIME_DIR), reads its
// globals once and disconnects. The client library is loaded only for this, as SDL loads it.
TWaylandSeat WaylandSeat();
