// The colour tables of the gradient button: shading colours and the two three-tone frames.
#pragma once

#include "buttons/xbutton.h"

// The light, middle and dark colours of the focus frame and of the capture (hover) frame.
struct TXFrameColours {
    TColor Rh, Rm, Rd;
    TColor RCh, RCm, RCd;
};

// A value outside the enumeration counts as xbtnGray.
TXShading KnownShading(TXShading s);
// The gradient's shading end; without Bright every component is lowered by 96 (dunkel).
TXArray ShadingColour(TXShading s, bool bright);
// With defaultFrames the same frames for every shading.
TXFrameColours FrameColours(TXShading s, bool defaultFrames);
TXArray dunkel(const TXArray& c);
