// What becomes of X errors and of the loss of the X connection, in place of Xlib's handlers,
// which end the program at once: with its settings unwritten.
//
// Errors about windows that are not the program's own, or that it destroyed itself, are
// ordinary races with other clients (a window manager's frame that has just gone while it
// starts, a window closed while SDL asks where it is): logged once, then ignored. An error
// that says a window the program still holds no longer exists, or the word that another
// client destroyed one, means the program has lost it; the owner asks LostOwnWindow() and
// ends the program as when the display goes away. The loss of the connection runs the
// owner's hook, which must not return (Xlib ends the process when it does).
#pragma once

#include <functional>
#include <set>

#include "platform/backend/sdl/x11/x11window.h"

class TX11Errors {
public:
    // The display is gone; why: a sentence for the one line on stderr.
    using TLostHook = std::function<void(const char* why)>;

    // Takes over Xlib's handlers (after SDL's start, which set its own); one at a time.
    TX11Errors();
    // The handlers stay, doing nothing more: SDL puts back the one of errors that it found at
    // its start as it closes the connection, and Settle() comes before.
    ~TX11Errors();
    TX11Errors(const TX11Errors&) = delete;
    TX11Errors& operator=(const TX11Errors&) = delete;

    void SetLostHook(TLostHook hook) { lost_ = std::move(hook); }
    // Windows the program holds: from their creation until it destroys them.
    void Hold(const TX11Window& window)
    {
        display_ = window.Display;
        held_.insert(window.Window);
    }
    void Release(unsigned long window) { held_.erase(window); }
    // Waits for the server's answers to all that was sent (the windows' destruction), so that
    // its errors come while the handlers are ours; before SDL closes the connection.
    void Settle() const;
    // The server said window was destroyed: lost, where the program still holds it.
    void NoteDestroyed(unsigned long window) { lostOwn_ = lostOwn_ || held_.contains(window); }
    // Whether a window the program holds was lost; cleared by asking.
    bool LostOwnWindow();
    // Ends the program through the hook, as the loss of the display does.
    [[noreturn]] void EndAsLost(const char* why) const;

private:
    friend struct TX11ErrorHandlers; // what Xlib calls (x11errors.cpp)
    enum class TErrorKind {
        OwnWindowLost, // a window the program holds is missing: it ends with its own line
        Race,          // a window of another client, or one the program destroyed, is missing
        Other,
    };
    // An error of a request, by its code and the resource it names.
    TErrorKind Note(int errorCode, unsigned long resource);

    static inline TX11Errors* current_ = nullptr;

    void* display_ = nullptr; // Xlib's Display of SDL's connection
    std::set<unsigned long> held_;
    bool lostOwn_ = false;
    bool raceLogged_ = false;
    bool otherLogged_ = false;
    TLostHook lost_;
};
