// One game per browser: the page takes the browser's lock for it before the program starts
// (a Web Lock, or a BroadcastChannel where there is none) and shows a note in place of a
// second game, so the program itself always runs as the only instance and nobody sends to it.
#include "platform/os/instance.h"

std::unique_ptr<TInstanceLock> TInstanceLock::TryAcquire(const std::string& /*name*/, TLockRefusal* why)
{
    if (why != nullptr)
        *why = TLockRefusal::None;
    return std::unique_ptr<TInstanceLock>(new TInstanceLock(0));
}

// The page holds the browser's lock itself; this one holds nothing.
TInstanceLock::~TInstanceLock() { (void)handle_; }

class TInstanceListener::TChannel {};

TInstanceListener::TInstanceListener(const std::string& /*name*/, TInstanceHandler /*handler*/,
                                     const std::string& /*caption*/)
{
}

TInstanceListener::~TInstanceListener() = default;

bool TInstanceListener::Listening() const { return false; }

bool SendInstanceMessage(const std::string& /*name*/, int /*wParam*/, int /*lParam*/, int /*timeoutMs*/,
                         const std::string& /*caption*/)
{
    return false;
}
