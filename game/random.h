// The game's one pseudo-random generator: uniform draws 0 <= r < n.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class TRandom {
public:
    // A scripted source replaces the generator (tests give the exact draws).
    using TScript = std::function<std::uint32_t(std::uint32_t n)>;

    void Seed(std::uint64_t seed);
    void SeedFromClock();
    // The seed a player gives (LORVANTA_SEED) to replay a deal, else the clock.
    void SeedFrom(const char* playerSeed);
    void Script(TScript script) { script_ = std::move(script); }

    // Uniform in 0 <= r < n for n >= 1 (rejection sampling: no modulo bias).
    std::uint32_t Draw(std::uint32_t n);

private:
    std::uint64_t Next();
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
    TScript script_;
};

// A decimal number 0 ... 2^64-1; nothing for null, empty or anything else (with a line on
// the standard error, so that a mistyped seed does not pass for a replay).
std::optional<std::uint64_t> SeedOverride(const char* value);
