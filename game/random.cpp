#include "game/random.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>

void TRandom::Seed(std::uint64_t seed)
{
    state_ = seed;
    script_ = nullptr;
}

void TRandom::SeedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Seed(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void TRandom::SeedFrom(const char* playerSeed)
{
    if (const auto seed = SeedOverride(playerSeed))
        Seed(*seed);
    else
        SeedFromClock();
}

std::optional<std::uint64_t> SeedOverride(const char* value)
{
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    const char* end = value + std::strlen(value);
    std::uint64_t seed = 0;
    // from_chars takes no sign, no space and no base prefix; a number too large fails.
    const auto [stop, error] = std::from_chars(value, end, seed);
    if (error == std::errc{} && stop == end)
        return seed;
    std::fprintf(stderr, "LORVANTA_SEED=%s ignored: expected a number 0 to 18446744073709551615\n", value);
    return std::nullopt;
}

// splitmix64: small, fast and well distributed; the game draws 96 numbers per shuffle.
std::uint64_t TRandom::Next()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint32_t TRandom::Draw(std::uint32_t n)
{
    if (script_) {
        // Every draw reaches the script, also the last one with its single choice.
        const std::uint32_t r = script_(n);
        return n == 0 ? 0 : r % n;
    }
    if (n <= 1)
        return 0;
    // Reject the top partial bucket so every r is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t x;
    do {
        x = Next();
    } while (x >= limit);
    return static_cast<std::uint32_t>(x % n);
}
