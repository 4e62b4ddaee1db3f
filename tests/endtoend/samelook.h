// Whether what the server showed agrees with the headless program's look at the same step.
#pragma once

#include <gtest/gtest.h>

#include "tests/endtoend/driver/play.h"

// The count of differing pixels outside the ignored rectangles (the clock) and where the
// reference shows the desktop, and the first of them.
testing::AssertionResult SameFrames(const TBitmap& real, const TBitmap& reference, const std::vector<TRect>& ignored,
                                    const std::vector<bool>& desktop = {});

// For a system whose text engine is not the reference's: in each of the reference's text
// boxes but the clock's, the bounding box of the ink lies within tolerance pixels on every edge.
testing::AssertionResult SameInk(const TLook& real, const TLook& reference, const TRect& clock, int tolerance);

// Of a text box: the bounding box of its ink in a frame, the pixels nearer the text's colour
// than the box's most common colour in the reference; an empty rectangle without ink.
TRect InkBox(const TBitmap& frame, const TBitmap& reference, const TTextBox& box);
