// The SDL versions whose internals the backend's workarounds were checked on.
//
// The X11 fast path (x11/x11fastpath.h) relies on what SDL 2.26 does inside: that its pump
// drops a move to where it believes the pointer to be, takes a button's place from the last
// move it saw, reads a release put back on Xlib's queue, asks the root for property changes
// for every window it makes, and sends no event when the screen's mode changes. Another
// version may do otherwise, so there the plain SDL path runs. A version is added here once the
// tests of tests/smoke and tests/present pass on it with the fast path.
#pragma once

struct TSDLVersion {
    int Major = 0;
    int Minor = 0;
    int Patch = 0;
};

// The SDL the program runs on (which may be newer than the one it was built with).
TSDLVersion LinkedSDLVersion();
// Whether the workarounds were checked on version, and on the headers the program was built
// with.
bool WorkaroundsChecked(TSDLVersion version);
