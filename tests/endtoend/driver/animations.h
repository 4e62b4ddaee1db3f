// Scripts that look at an animation frame by frame, on the real program whatever its pace.
#pragma once

#include "tests/endtoend/driver/play.h"

// The splash at each of its heights and once it has gone.
TScript SplashFrameByFrame(const TStart& start);

// From the title screen to the first deal, watched card by card: the top strip of each card of
// the three rows, in the order of the deal (the real program's AreasShownAtMs), then the look
// at the dealt table.
TScript TheDealCardByCard();
