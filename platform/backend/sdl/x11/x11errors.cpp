/*
 * Sorts X errors by whether they cost the program one of its own windows, and turns a broken
 * connection into the end of the process. Xlib calls plain functions, so TX11ErrorHandlers reaches
 * the live object through current_, which the constructor sets and the destructor clears. Note()
 * only records a loss in lostOwn_; the owner picks it up later through LostOwnWindow(), outside
 * the handler.
 */
#include "platform/backend/sdl/x11/x11errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void LogError(Display* display, const XErrorEvent& error, const char* what)
{
    // Looked up on the client's side, so it keeps to the ban on requests inside a handler.
    char name[80] = "";
    XGetErrorText(display, error.error_code, name, sizeof name);
    std::fprintf(stderr, "%s: %s (%s, request %d, resource 0x%lx); not logged again\n", program_invocation_short_name,
                 what, name, error.request_code, error.resourceid);
}

} // namespace

// Xlib's handlers: they may make no request of the server, and Xlib ends the process when the
// one of the connection returns.
struct TX11ErrorHandlers {
    static int OnError(Display* display, XErrorEvent* error)
    {
        TX11Errors* errors = TX11Errors::current_;
        if (errors == nullptr) {
            return 0; // the backend is gone: what is left are windows closed on the way out
        }
        const TX11Errors::TErrorKind kind = errors->Note(error->error_code, error->resourceid);
        if (kind == TX11Errors::TErrorKind::OwnWindowLost) {
            return 0;
        }
        const bool race = kind == TX11Errors::TErrorKind::Race;
        // A flag for each kind: a harmless race logged first does not silence a later error of
        // another sort.
        bool& logged = race ? errors->raceLogged_ : errors->otherLogged_;
        if (!logged) {
            logged = true;
            LogError(display, *error,
                     race ? "ignored an X error about a window that is not the program's own or has gone"
                          : "ignored an X error");
        }
        return 0;
    }

    static int OnConnectionLost(Display* display)
    {
        const std::string why = std::string("the connection to the display ") + DisplayString(display) + " was lost";
        if (TX11Errors::current_ != nullptr) {
            TX11Errors::current_->EndAsLost(why.c_str());
        }
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
        // Skips atexit handlers and static destructors, which could otherwise use the dead
        // connection.
        std::_Exit(1);
    }
};

TX11Errors::TX11Errors()
{
    current_ = this;
    XSetErrorHandler(&TX11ErrorHandlers::OnError);
    XSetIOErrorHandler(&TX11ErrorHandlers::OnConnectionLost);
}

TX11Errors::~TX11Errors()
{
    // An object made later may have taken the handlers over; its registration must survive this
    // one's end.
    if (current_ == this) {
        current_ = nullptr;
    }
}

TX11Errors::TErrorKind TX11Errors::Note(int errorCode, unsigned long resource)
{
    if (errorCode != BadWindow && errorCode != BadDrawable) {
        return TErrorKind::Other;
    }
    if (!held_.contains(resource)) {
        return TErrorKind::Race;
    }
    lostOwn_ = true;
    return TErrorKind::OwnWindowLost;
}

void TX11Errors::Settle() const
{
    // Null until the first Hold(): without a window there is no connection to settle. False keeps
    // the events already queued.
    if (display_ != nullptr) {
        XSync(static_cast<Display*>(display_), False);
    }
}

bool TX11Errors::LostOwnWindow()
{
    const bool lost = lostOwn_;
    lostOwn_ = false;
    return lost;
}

void TX11Errors::EndAsLost(const char* why) const
{
    // Calling an empty std::function would throw; the lines below serve a missing hook or one that
    // returned.
    if (lost_) {
        lost_(why);
    }
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why);
    std::_Exit(1);
}
