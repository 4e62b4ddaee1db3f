// sound(was, wie): one recording at a time, by name, in its three modes, and silence while off.
#include <gtest/gtest.h>

#include "resources/resources.h"
#include "tests/support/program.h"

namespace {

class Sound : public testing::Test {
protected:
    TTestProgram program;
    TForm1& f = program.Form1();
    THeadlessBackend& backend = program.Backend();
    void SetUp() override { backend.ClearSounds(); }
};

TEST_F(Sound, PlaysInItsModes)
{
    struct Case { int wie; TSoundMode mode; };
    for (const Case c : {Case{0, TSoundMode::Sync}, Case{1, TSoundMode::Async}, Case{9, TSoundMode::Loop}}) {
        backend.ClearSounds();
        f.sound("ok", c.wie);
        ASSERT_EQ(backend.Sounds().size(), 1u) << c.wie;
        EXPECT_EQ(backend.Sounds()[0].Mode, c.mode) << c.wie;
    }
}

TEST_F(Sound, SyncWaitsForTheRecordingsLength)
{
    const auto before = backend.Ticks();
    f.sound("taste", 0);
    EXPECT_EQ(backend.Ticks() - before, backend.Sounds().back().LengthMs);
    EXPECT_EQ(backend.Sounds().back().LengthMs, 33u) << "353 samples at 11025 Hz, to the next whole ms";
}

TEST_F(Sound, ANewSoundEndsARepeatingOneAndStopEndsAny)
{
    f.sound("zsch", 9);
    backend.Advance(500);
    f.sound("fail", 1);
    ASSERT_EQ(backend.Sounds().size(), 2u);
    EXPECT_NE(backend.Sounds()[0].Stop, 0u) << "the repetition ended";
    f.sound(nullptr, 1);
    EXPECT_NE(backend.Sounds()[1].Stop, 0u);
}

TEST_F(Sound, NothingPlaysOrStopsWhileSoundIsOff)
{
    f.sound("zsch", 9);
    f.ton = false;
    f.sound("taste", 1);
    f.sound(nullptr, 1);
    ASSERT_EQ(backend.Sounds().size(), 1u);
    EXPECT_EQ(backend.Sounds()[0].Stop, 0u) << "the playing sound goes on";
}

TEST_F(Sound, NamesAreFoundWithoutRegardToCase)
{
    EXPECT_EQ(FindResource("WAVE", "Taste").data(), FindResource("WAVE", "taste").data());
    f.sound("Taste", 1);
    f.sound("TASTE", 1);
    ASSERT_EQ(backend.Sounds().size(), 2u);
    EXPECT_EQ(backend.Sounds()[0].LengthMs, backend.Sounds()[1].LengthMs);
    f.sound("gibtsnicht", 1);
    EXPECT_EQ(backend.Sounds().size(), 2u) << "an unknown name is silence";
}

} // namespace
