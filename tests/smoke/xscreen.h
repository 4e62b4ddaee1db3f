// The screen as the X server holds it, read on the display the tests run on: its pixels
// (XGetImage) and what its clients asked of the root window; and a word to a window from
// another client.
#pragma once

#include <optional>

#include "platform/graphics/bitmap.h"

// The pixels of area (screen pixels); nothing where the server could not be read.
std::optional<TBitmap> ReadScreen(const TRect& area);

// What all clients together selected on the root window (X's all_event_masks).
struct TRootSelection {
    bool PropertyChanges = false;  // PropertyChangeMask
    bool StructureChanges = false; // StructureNotifyMask: its size
};
TRootSelection RootSelection();

// Asks window to close (WM_DELETE_WINDOW), as a window manager does, from a connection of its
// own; returns once the server has taken the request. False where the display cannot be read.
bool SendCloseRequest(unsigned long window);
