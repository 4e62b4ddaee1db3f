// One start of the program played by a script, on the headless backend (the reference) or
// as the real program on a private X server, and what the player saw.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/cursorimage.h"
#include "tests/endtoend/driver/script.h"

// How the program is started: its seed, its settings file, the screen it meets.
struct TStart {
    std::string Seed = "1";
    std::string Settings; // the settings file's text before the start; "" = no file
    TSize Screen{1280, 1024};
    // Set: this Windows program is played under Wine, in the prefix WINEPREFIX names.
    std::string WindowsProgram;
};

// What the real program runs on: a bare X server, one with a window manager, or a Wayland
// compositor on it (the program natively on Wayland).
enum class TDesktop { Xvfb, Openbox, Weston };

// Another window of the program, above the main one: where (main window pixels for the
// headless program, screen pixels for the real one) and what it shows.
struct TShownWindow {
    TRect Area;
    TBitmap Frame;
};

// The game behind a look, as the headless program knows it: what the cases expect of a step.
struct TTableState {
    int Dealt = 0; // cards turned up ("Aufgedeckt")
    int Laid = 0;  // cards on the foundations ("Abgelegt")
    std::array<int, 8> Columns{};
    int Splash = 0; // the splash window's height, 0 once it has gone
    bool operator==(const TTableState&) const = default;
};

// Where a control draws text, and in which colour: the text engines of the systems differ
// there, so frames are compared there by where the ink lies.
struct TTextBox {
    TRect Area; // main window pixels
    TColor Ink = clBlack;
};
// For the test's messages.
inline void PrintTo(const TTableState& t, std::ostream* out)
{
    *out << "dealt " << t.Dealt << ", laid " << t.Laid << ", splash " << t.Splash << ", columns";
    for (const int n : t.Columns)
        *out << ' ' << n;
}

struct TLook {
    std::string Name;
    TRect Window; // the main window, screen pixels
    TBitmap Frame;
    TTableState Table; // the headless program's only
    // Virtual ms from the last input before the look to the window's last change before it
    // (how long the program took to answer, as the headless program paces it); of a
    // ShownLook, ms from the program's start.
    std::uint32_t AnsweredInMs = 0;
    // The pointer's picture, premultiplied as X shows it; nothing for a system cursor
    // (the headless program has no picture of those).
    std::optional<TCursorImage> Pointer;
    bool PointerHidden = false; // the headless program's only
    // Of a look at the whole screen: the pixels where no window of the program lies (the
    // headless program's only; what the desktop shows there is no matter).
    std::vector<bool> Desktop;
    // The program's other windows above the main one, front to back. The headless program's
    // lie where the program put them; on a compositor that places windows itself, the real
    // program's are those found on the screen, in the same order, an empty frame for one not
    // found, and the main window's look leaves out Unseen.
    std::vector<TShownWindow> Above;
    // The real program's on a compositor: the parts of the main window that cannot be told
    // (main window pixels): the pointer's picture, which the compositor draws into its output,
    // and where the headless program shows the other windows; and the pointer's area on the
    // screen.
    std::vector<TRect> Unseen;
    TRect PointerArea;
    std::vector<TTextBox> Texts; // the headless program's only
};

inline TLook NewLook(std::string name, const TRect& area)
{
    TLook look;
    look.Name = std::move(name);
    look.Window = area;
    look.Frame = TBitmap(area.Width(), area.Height());
    return look;
}

// A sound the program played: its name and when it began, ms after the program's start.
struct TSoundHeard {
    std::string Name;
    double Ms = 0;
    // Stopped by the next sound within kCutShortMs on the headless clock: on the real clock it may
    // reach the device with too few samples to be told, or none.
    bool CutShort = false;
};

struct TPlayed {
    std::vector<TLook> Looks;
    std::string Settings; // the settings file after the end
    int ExitCode = -1;
    bool EndedByItself = false;    // else ended at the script's end, as by a signal
    std::vector<int> SecondStarts; // the exit codes of the starts while it ran (real program only)
    // Real program: those of the headless program's sounds found, in its order, in what the
    // program sent to the audio device.
    std::vector<TSoundHeard> Sounds;
    // Real program: per area of a WatchAreas, ms from the watch's start to the area's first
    // showing what the next look shows there; -1 for one that never did.
    std::vector<double> AreasShownAtMs;
    std::string Log;           // what went wrong, for the failure's message
    std::vector<TPoint> Moves; // where each Move of the script went, main window pixels
    // For each Move, the window above the main one it went into (its area, main window
    // pixels), or an empty area for the main window itself.
    std::vector<TRect> MovedInto;
    // For each Key, whether the main window had the keyboard.
    std::vector<bool> KeysToTheMainWindow;
    TRect Clock; // the clock label at the last look, main window pixels
};

// Whether two frames agree everywhere but inside the ignored rectangles (the clock).
bool SameOutside(const TBitmap& a, const TBitmap& b, const std::vector<TRect>& ignored);

// The program on the headless backend, as the test suites run it.
TPlayed PlayOnHeadless(const TStart& start, const TScript& script);

// The deck the seed deals, in its order: the headless program's, once "Start" has shuffled it.
std::array<std::string, 96> DeckOf(const TStart& start);

// The real program on a private Xvfb, on the desktop given, its pointer moved where the
// reference's went. Still frames ignore the clock.
TPlayed PlayOnX(const TStart& start, const TScript& script, TDesktop desktop, const TPlayed& reference);
