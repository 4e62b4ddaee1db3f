// The program's main block: the single running instance, the windows in their order,
// the message loop and the end.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/backend.h"

class TInstanceLock;
class TInstanceListener;
class TEndSignals;
class TSessionEnd;

// The running instance's lock and signal name: 8 hex digits, a tag, a date, 4 and 12 hex digits.
inline constexpr char UniqueStr[] = "5D0E7A93-LVT-20261222-A4C1-3F8B20D6E957";
// The main window's caption: the name, a space, a no-break space and a space.
inline constexpr char MyCaption[] = "Lorvanta \u00A0 ";
inline constexpr int WM_MyMsg = 0x83FF;
// The value a second start sends; the running instance acts only on this one.
inline constexpr int gsd = 0x4C76;

inline std::string pfd;           // the program's folder, with a trailing separator
inline std::string datei;         // the settings file
inline std::array<int, 2> zahl{}; // receive slots of WM_MyMsg, by wParam

// The table of the largest card set (71 x 96 cards): the scale must let it fit the screen.
inline constexpr TSize kLargestWindow{698, 775};

// How long a second start waits for the running instance to handle its message.
inline constexpr int kSignalTimeoutMs = 5000;

// Over a file-size limit a write should fail (the settings keep their old file, the font
// store its temporary removed), not end the program. Called before any thread starts, so that
// no thread runs with the signal's default action.
void IgnoreFileSizeSignal();

// One run of the program on a backend: the whole main block. Answers the exit code.
int Lorvanta(std::unique_ptr<TBackend> backend);

// The main block in its steps, for the program and for tests that drive a started program.
class TProgram {
public:
    TProgram();
    // Takes the instance lock; false when another instance runs (it was signalled then).
    bool Claim();
    // Creates the application on the backend and the windows in their order. From then on
    // SIGTERM, SIGINT and SIGHUP end the program at once, without the quit question: the
    // loops return, and the end writes the settings and releases the card library as always.
    // Where the window system ends the session and waits for nobody, the settings are written
    // and the card library released at once, and the program ends there (TSessionEnd).
    void Create(std::unique_ptr<TBackend> backend);
    void Run();
    // Runs right after the paths are worked out, before the main window is created (tests
    // point the settings file and the program folder elsewhere here).
    std::function<void()> AfterPaths;
    // Frees the splash window, closes the lock, tears down the application and its windows.
    ~TProgram();

private:
    std::unique_ptr<TInstanceLock> lock_;
    std::unique_ptr<TInstanceListener> listener_;
    std::unique_ptr<TSessionEnd> sessionEnd_;
    std::unique_ptr<TEndSignals> endSignals_; // goes last: the handlers stay until the very end
};
