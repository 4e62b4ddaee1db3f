// What the atlas holds: every face the program draws text in at the standard 96 dpi, and
// every character its texts can hold.
#pragma once

#include <vector>

#include "platform/graphics/canvas.h"

struct TFaceToDraw {
    TFont Font;
    std::vector<char32_t> Characters;
    bool Partial = false; // the characters of one text only
};

// The faces, each as a font the program sets: its labels, buttons, dialogs, hints, the clock
// and the rules text in each card set's size, with Windows-1252's printable characters as
// Unicode (the rules text is kept in that code page and the program's own texts keep to it) and
// the character put in place of broken UTF-8; and the splash's name in its size, with its letters.
std::vector<TFaceToDraw> GameFaces();
