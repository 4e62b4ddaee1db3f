// The sounds are real, unclipped recordings that begin and end in silence; the dealing
// noise, which repeats, joins itself without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "resources/resources.h"
#include "tests/resources/fileviews.h"

using namespace fileviews;

namespace {

const char* const kSounds[] = {"BLUB", "ENDE", "FAIL", "KARTE", "NO", "OK", "RAUS", "ROLLO", "TASTE", "ZSCH"};

constexpr int kFullScale = 32767;

TWave Load(const char* name)
{
    auto wave = ReadWave(KeptResource("WAVE", name));
    EXPECT_TRUE(wave) << name;
    return wave.value_or(TWave{});
}

TEST(Sounds, AreAudibleAndNeverClip)
{
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        TWave wave = Load(name);
        const std::size_t n = wave.DataBytes / 2;
        ASSERT_GT(n, 2u);
        int peak = 0;
        for (std::size_t i = 0; i < n; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(Sample(wave, i))));
        EXPECT_GT(peak, kFullScale / 4);
        EXPECT_LT(peak, kFullScale * 9 / 10);
    }
}

TEST(Sounds, FadeInAndOutOfSilence)
{
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        TWave wave = Load(name);
        const std::size_t n = wave.DataBytes / 2;
        ASSERT_GT(n, 2u);
        EXPECT_LE(std::abs(Sample(wave, 0)), kFullScale / 500);
        EXPECT_LE(std::abs(Sample(wave, n - 1)), kFullScale / 500);
    }
}

TEST(Sounds, DealingNoiseLoopsWithoutAStep)
{
    TWave wave = Load("ZSCH");
    const std::size_t n = wave.DataBytes / 2;
    ASSERT_GT(n, 4u);
    // Across the joint (the last sample, then the first again) and on either side of it
    // the wave stays near zero and nearly flat, so the repetition does not click.
    const int joint = std::abs(Sample(wave, 0) - Sample(wave, n - 1));
    const int slopeIn = std::abs(Sample(wave, 1) - Sample(wave, 0));
    const int slopeOut = std::abs(Sample(wave, n - 1) - Sample(wave, n - 2));
    EXPECT_LE(joint, kFullScale / 1000);
    EXPECT_LE(slopeIn, kFullScale / 1000);
    EXPECT_LE(slopeOut, kFullScale / 1000);
}

} // namespace
