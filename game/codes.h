// The game's numbered codes by name. Each keeps its numbers and its storage type, so what
// is stored, compared and passed on is what it was.
#pragma once

#include <cstdint>

// lauf: the main window's phase.
enum TLauf : std::uint8_t {
    lfTitleScreen = 0, // the rules and the legend; "Weiter" leads to the table
    lfSetUp = 1,       // the set-up table; "Start" deals
    lfRunning = 2,     // a game runs; "Beenden" asks first
};

// serie: what the cards lifted with the pressed one form.
enum TSerie : std::uint8_t {
    srNone = 0,    // no run of one suit
    srFalling = 1, // one suit, each card one below the one above it
    srRising = 2,  // one suit, each card one above the one above it
};

// TForm2::wx: what the quit question is about.
enum TWx : std::uint8_t {
    wxGame = 1,    // the running game
    wxProgram = 2, // the whole program
};

// How sound() plays: bit 1 "do not wait", bit 8 "repeat" (only together with 1).
enum TWie : int {
    wieToEnd = 0,  // plays to the end, the program waits
    wieStart = 1,  // starts and returns
    wieRepeat = 9, // repeats until stopped
};

// makehig's and fuellen's picture: the table or the background of a dialog.
enum TGrund : std::uint8_t {
    grTable = 0,   // the table in the chosen colour
    grGameEnd = 1, // the game-end dialog and the question about the running game
    grQuit = 2,    // the question about the whole program
};

// What ablegen did with the pressed card.
enum TAblage : std::uint8_t {
    abRefused = 0,   // nothing was laid
    abLaid = 1,      // laid onto a foundation
    abCompleted = 2, // laid, and the foundation is complete
};
