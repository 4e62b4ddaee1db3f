// A Wayland compositor as a player meets it, on the session's X server: weston with its X11
// output, a window at the screen's top-left that shows what it composes. The X server's
// screen is then the compositor's, and input made there reaches the compositor's clients.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

#include "platform/graphics/bitmap.h"

class TXSession;

bool WestonInstalled();

class TNestedWeston {
public:
    // On DISPLAY, its output output pixels large, its socket in folder (private: 0700).
    TNestedWeston(const std::string& folder, TSize output);
    ~TNestedWeston();
    TNestedWeston(const TNestedWeston&) = delete;
    TNestedWeston& operator=(const TNestedWeston&) = delete;

    // Whether it shows its desktop; else Why() says what went wrong.
    bool Running() const { return why_.empty(); }
    const std::string& Why() const { return why_; }
    const std::string& RuntimeFolder() const { return folder_; }
    static constexpr const char* kSocket = "lv-wayland";

    // The compositor takes the X pointer's moves over its output as relative ones and only
    // its entry as absolute: the pointer leaves the output and enters it at screen. Once
    // inside, every move lands where it is made.
    void EnterPointerAt(TXSession& x, TPoint screen) const;

private:
    std::string folder_;
    TSize output_;
    pid_t pid_ = -1;
    std::string why_;
};

// The top-left of a width x height rectangle of the screen whose outline is all one colour
// and does not go on to the left or above: a borderless window wherever the compositor put
// it. Nothing where there is none.
std::optional<TPoint> FindOutline(const TBitmap& screen, TSize size);

// The part of picture inside area (picture pixels; all of area lies inside it).
TBitmap Cut(const TBitmap& picture, const TRect& area);
