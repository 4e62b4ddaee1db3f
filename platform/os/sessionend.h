// The end of the session as a window system announces it when it waits for nobody (Windows'
// WM_ENDSESSION): the process may be ended as soon as the notice is answered, so what the
// program keeps is kept before, on the thread that got the notice, and nothing else runs.
#pragma once

#include <functional>

class TSessionEnd {
public:
    // keep writes what must outlive the process; it runs on the thread of the notice.
    explicit TSessionEnd(std::function<void()> keep);
    ~TSessionEnd();
    TSessionEnd(const TSessionEnd&) = delete;
    TSessionEnd& operator=(const TSessionEnd&) = delete;
};

// Runs the keep of the TSessionEnd alive (nothing without one), once: a second notice of the
// same end (one per window) finds it done.
void KeepForSessionEnd();

// KeepForSessionEnd, then the process ends at once with exit code 0: no handler, no
// destructor and no other thread runs again.
[[noreturn]] void EndSessionNow();
