/*
 * Keeps one deadline in ticks, which Restart sets to the current tick plus the interval and which
 * FireIfDue checks and moves on.
 */
#include "platform/controls/timer.h"

#include "platform/controls/appinternal.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner)
{
    if (Application != nullptr) {
        TToolkit::RegisterTimer(this);
    }
    Restart();
}

TTimer::~TTimer()
{
    if (Application != nullptr) {
        TToolkit::UnregisterTimer(this);
    }
}

void TTimer::Restart() { deadline_ = (Application != nullptr ? Application->GetTickCount() : 0) + interval_; }

void TTimer::SetInterval(unsigned ms)
{
    interval_ = ms;
    Restart();
}

void TTimer::SetEnabled(bool value)
{
    enabled_ = value;
    Restart();
}

bool TTimer::FireIfDue(std::uint32_t now)
{
    // The signed difference survives the clock's wrap at 2^32: now 0xFFFFFFF0 and deadline 0x10
    // give -32, so the timer is not yet due.
    if (!Running() || firing_ || static_cast<std::int32_t>(now - deadline_) < 0) {
        return false;
    }
    firing_ = true;
    // The next period starts now; a handler that changes Interval starts it anew itself.
    deadline_ = now + interval_;
    // A copy, so a handler that assigns OnTimer does not destroy the function it is running in.
    const TNotifyEvent handler = OnTimer;
    Application->Guarded(this, [&] { handler(this); });
    firing_ = false;
    return true;
}
