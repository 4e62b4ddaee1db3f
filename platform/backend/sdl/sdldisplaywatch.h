// Notices a change of the screen's size or of the set of displays.
//
// SDL 2.26 keeps the display modes it read at start-up and sends no event when the
// resolution changes on X11, so the watch asks the X server for the root window's size
// itself (the root grows and shrinks with the screen) and compares it with SDL's view.
#pragma once

#include <cstdint>

struct SDL_Window;

struct TDisplaySignature {
    int Displays = 0;
    int DesktopWidth = 0; // SDL's desktop mode of display 0
    int DesktopHeight = 0;
    int RootWidth = 0; // the X root window; 0 where there is none
    int RootHeight = 0;
    friend bool operator==(const TDisplaySignature&, const TDisplaySignature&) = default;
};

class TDisplayWatch {
public:
    // Takes the X connection from a window of SDL's; the first window will do.
    void Attach(SDL_Window* window);
    // Records the current state as the one to compare with.
    void Reset();
    // True once when the state differs from the recorded one (which it then records).
    bool Changed();
    // The state as it is now: its root size follows a new resolution, where SDL still
    // reports the mode it read at start-up.
    TDisplaySignature Now() const { return Read(); }

private:
    TDisplaySignature Read() const;

    using TGetGeometry = int (*)(void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*, unsigned*,
                                 unsigned*);
    void* display_ = nullptr; // Xlib's Display of SDL's connection
    unsigned long root_ = 0;
    TGetGeometry getGeometry_ = nullptr;
    TDisplaySignature last_;
};
