// Whether a look the server showed agrees with the headless program's look at the same step.
#pragma once

#include <gtest/gtest.h>

#include "tests/endtoend/driver/play.h"

struct TLookRules {
    TRect Clock; // main window pixels, never compared (its seconds run on)
    // Where the reference draws text, only the ink's bounding box is compared, each edge
    // within InkTolerance pixels: for a system whose text engine is not the reference's.
    bool TextsByInk = false;
    int InkTolerance = 0;
};

// Every pixel the rules compare is the same; else the count of those that differ and the first.
testing::AssertionResult SameLook(const TLook& real, const TLook& reference, const TLookRules& rules);

// Of a text box: the bounding box of its ink in a frame, the pixels nearer the text's colour
// than the box's most common colour in the reference; an empty rectangle without ink.
TRect InkBox(const TBitmap& frame, const TBitmap& reference, const TTextBox& box);
