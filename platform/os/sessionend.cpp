#include "platform/os/sessionend.h"

#include <cstdlib>
#include <utility>

namespace {

// Only the UI thread registers it and gets the notice.
std::function<void()> keepAtSessionEnd;

} // namespace

TSessionEnd::TSessionEnd(std::function<void()> keep) { keepAtSessionEnd = std::move(keep); }

TSessionEnd::~TSessionEnd() { keepAtSessionEnd = nullptr; }

void KeepForSessionEnd()
{
    const std::function<void()> keep = std::exchange(keepAtSessionEnd, nullptr);
    if (keep)
        keep();
}

void EndSessionNow()
{
    KeepForSessionEnd();
    // Not exit(): the destructors would tear down windows and threads the system is ending anyway.
    std::_Exit(0);
}
