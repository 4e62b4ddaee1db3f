// sound(was, wie): one recording at a time, by name, in its three modes, and silence while off.
#include <gtest/gtest.h>

#include "resources/resources.h"
#include "tests/support/program.h"

namespace {

// The references are bound to parts of program, so program must stay declared before them: members
// are initialised in the order of their declaration. Clearing in SetUp lets the tests count sounds
// from zero.
class Sound : public testing::Test {
protected:
    TTestProgram program;
    TForm1& f = program.Form1();
    THeadlessBackend& backend = program.Backend();
    void SetUp() override { backend.ClearSounds(); }
};

TEST_F(Sound, PlaysInItsModes)
{
    struct Case {
        TWie wie;
        TSoundMode mode;
    };
    for (const Case c :
         {Case{wieToEnd, TSoundMode::Sync}, Case{wieStart, TSoundMode::Async}, Case{wieRepeat, TSoundMode::Loop}}) {
        backend.ClearSounds();
        f.sound("ok", c.wie);
        ASSERT_EQ(backend.Sounds().size(), 1u) << c.wie;
        EXPECT_EQ(backend.Sounds()[0].Mode, c.mode) << c.wie;
    }
}

TEST_F(Sound, SyncWaitsForTheRecordingsLength)
{
    const auto before = backend.Ticks();
    f.sound("taste", wieToEnd);
    // The headless clock moves on by the length of the recording: 353 * 1000 / 11025 is 32.02,
    // which is rounded up to 33.
    EXPECT_EQ(backend.Ticks() - before, backend.Sounds().back().LengthMs);
    EXPECT_EQ(backend.Sounds().back().LengthMs, 33u) << "353 samples at 11025 Hz, to the next whole ms";
}

TEST_F(Sound, ANewSoundEndsARepeatingOneAndStopEndsAny)
{
    f.sound("zsch", wieRepeat);
    backend.Advance(500);
    f.sound("fail", wieStart);
    ASSERT_EQ(backend.Sounds().size(), 2u);
    // Stop stays 0 while a sound has not been stopped, so any other value shows that it was ended.
    EXPECT_NE(backend.Sounds()[0].Stop, 0u) << "the repetition ended";
    f.sound(nullptr, wieStart);
    EXPECT_NE(backend.Sounds()[1].Stop, 0u);
}

TEST_F(Sound, NothingPlaysOrStopsWhileSoundIsOff)
{
    // The repetition starts while sound is still on. After that neither a new name nor the null
    // name, which otherwise stops a sound, may change the record.
    f.sound("zsch", wieRepeat);
    f.ton = false;
    f.sound("taste", wieStart);
    f.sound(nullptr, wieStart);
    ASSERT_EQ(backend.Sounds().size(), 1u);
    EXPECT_EQ(backend.Sounds()[0].Stop, 0u) << "the playing sound goes on";
}

TEST_F(Sound, NamesAreFoundWithoutRegardToCase)
{
    // Two failed lookups would also compare equal, so the resource must first prove to exist.
    ASSERT_FALSE(FindResource("WAVE", "taste").empty());
    EXPECT_EQ(FindResource("WAVE", "Taste"), FindResource("WAVE", "taste"));
    f.sound("Taste", wieStart);
    f.sound("TASTE", wieStart);
    ASSERT_EQ(backend.Sounds().size(), 2u);
    EXPECT_EQ(backend.Sounds()[0].LengthMs, backend.Sounds()[1].LengthMs);
    f.sound("gibtsnicht", wieStart);
    EXPECT_EQ(backend.Sounds().size(), 2u) << "an unknown name is silence";
}

} // namespace
