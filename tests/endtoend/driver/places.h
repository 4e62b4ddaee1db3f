// Places of the game a player aims at, found in the game as it stands: main window pixels.
#pragma once

#include <vector>

#include "tests/endtoend/driver/script.h"

// The push button ("Weiter", "Start", "Beenden"), the stock.
TPoint PushButton(const TForm1& f);
TPoint Stock(const TForm1& f);
// The quit question's "JA" and "NEIN".
TPoint QuestionYes(const TForm1& f);
TPoint QuestionNo(const TForm1& f);
// The information dialog's "OK".
TPoint InformationOk(const TForm1& f);
// The game-end dialog's "Neu" and "Ende".
TPoint GameEndNew(const TForm1& f);
TPoint GameEndEnd(const TForm1& f);

// A drag the rules take or refuse, from the last card of a column (gripped at its centre) to
// where that card lies once dropped. Found before the press; fails the test when the deal
// has none.
struct TDragPlaces {
    TWhere From;
    TWhere To;
};
TDragPlaces CardOntoColumn();      // onto another column's end that takes it
TDragPlaces CardOntoFoundation();  // onto the foundation that it continues
TDragPlaces CardRefusedByColumn(); // onto a column's end that refuses it
TDragPlaces RunOntoColumn();       // the last two cards of a column, together
// The cards of column from from index on, gripped where the pressed card shows, onto the end of
// column to or onto foundation to.
TDragPlaces CardsOntoColumn(int from, int index, int to);
TDragPlaces CardsOntoFoundation(int from, int index, int to);
// Straight to the right by pixels, over the next column, whose end refuses the card.
TDragPlaces CardSidewaysOntoARefusingNeighbour(int pixels);

// Where the top strip of each card of the game's first three rows will show (the strip that
// the card below it leaves uncovered), row by row, each from the left column to the right.
std::vector<TRect> TopStripsOfTheFirstRows(const TForm1& f);
