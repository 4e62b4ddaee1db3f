// The steps of the table's layout that place the window and its controls for the card set.
#pragma once

#include "game/unit1.h"

// grenze, the stop sign's Top, the client size for the card set, the window re-centred about
// its old centre within the work area, owidth/oheight, unten.
void SizeAndPlaceWindow(TForm1& f, const TRect& workArea);
// The title bar's width and end buttons, group labels, push button, counters, logo, version
// line, bottom strip and the stop sign's Left.
void PlaceTableControls(TForm1& f);
// The rules box between the title bar and the push button.
void PlaceRulesBox(TForm1& f);
// The clock left of the minimise button, the note centred.
void PlaceClockAndNote(TForm1& f);
