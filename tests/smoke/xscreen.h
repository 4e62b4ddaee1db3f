// The screen as the X server holds it, read on the display the tests run on: its pixels
// (XGetImage) and what its clients asked of the root window; and a word to a window from
// another client.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/bitmap.h"

// The pixels of area (screen pixels); nothing where the server could not be read.
std::optional<TBitmap> ReadScreen(const TRect& area);
// The same as the server holds them, in the screen's own pixel values, row after row.
std::optional<std::vector<std::uint32_t>> ReadScreenValues(const TRect& area);

// What all clients together selected on the root window (X's all_event_masks).
struct TRootSelection {
    bool PropertyChanges = false;  // PropertyChangeMask
    bool StructureChanges = false; // StructureNotifyMask: its size
};
TRootSelection RootSelection();

// Asks window to close (WM_DELETE_WINDOW), as a window manager does, from a connection of its
// own; returns once the server has taken the request. False where the display cannot be read.
bool SendCloseRequest(unsigned long window);

// An event SendInput sends a window as the server would report it: a pointer move or a left
// button's press or release at a place in the window (window pixels), or the press of a key.
struct TSentInput {
    enum class TKind { Move, Drag, Press, Release, Key }; // Drag: a move with the left button held
    TKind Kind = TKind::Move;
    TPoint At;
};
// Sends the events to the client that made window, from a connection of its own; returns once
// the server has taken them. False where the display cannot be read.
bool SendInput(unsigned long window, std::span<const TSentInput> events);

// A window of another client that has gone: made on a connection of its own, which then
// closes. Its id; 0 where the display cannot be read.
unsigned long GoneWindow();
// Destroys window from a connection of its own, as xdotool windowclose does; returns once
// the server has done it.
bool DestroyFromOutside(unsigned long window);
// Asks the server, on display (an Xlib Display), where window lies, and waits for the answer:
// an error when the window is gone.
void AskWhereWindowIs(void* display, unsigned long window);
