// The look every window of the game shares: its fonts and its push buttons.
#pragma once

#include "buttons/xbutton.h"
#include "platform/graphics/canvas.h"

// Arial of a character height in pixels.
TFont Arial(int height, TColor color = clBlack, TFontStyles style = 0);

// Every push button of the game: bright, the caption moving when pressed, horizontal, no
// focus, capture or default frames, the yellow pointer.
void GameButtonStyle(TXButton& button);
