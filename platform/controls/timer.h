// TTimer: raises OnTimer every Interval milliseconds of the backend's clock while Enabled and
// Interval > 0. Events are raised from the message loop (ProcessMessages), never re-entrantly
// for the same timer. Setting Interval or Enabled starts the period anew.
#pragma once

#include <cstdint>

#include "platform/controls/classes.h"

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    TNotifyEvent OnTimer;

    // For the application: whether it runs, and its next deadline in ticks.
    bool Running() const { return enabled_ && interval_ > 0 && OnTimer != nullptr; }
    std::uint32_t Deadline() const { return deadline_; }
    // Raises OnTimer when due at now; answers whether it did.
    bool FireIfDue(std::uint32_t now);

private:
    void Restart();

    unsigned interval_ = 1000;
    bool enabled_ = true;
    bool firing_ = false;
    std::uint32_t deadline_ = 0;
};
