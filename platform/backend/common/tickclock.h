// The backend's millisecond counter, with the exact moment each of its ticks begins: a wait
// for a tick can then end as that tick begins, where a wait of whole milliseconds from some
// moment inside the current one ends up to a millisecond later (a paced step of 1 ms twice
// as long). The counter starts at 0 when the clock is made and wraps after 2^32 ms.
#pragma once

#include <chrono>
#include <cstdint>

class TTickClock {
public:
    using TClock = std::chrono::steady_clock;

    TTickClock() : origin_(TClock::now()) {}
    explicit TTickClock(TClock::time_point origin) : origin_(origin) {}

    std::uint32_t Ticks() const { return TicksAt(TClock::now()); }
    // How long from now until tick begins; zero once it has (within 2^31 ms either way).
    std::chrono::nanoseconds Until(std::uint32_t tick) const { return UntilAt(tick, TClock::now()); }

    std::uint32_t TicksAt(TClock::time_point t) const;
    std::chrono::nanoseconds UntilAt(std::uint32_t tick, TClock::time_point t) const;

private:
    TClock::time_point origin_;
};
