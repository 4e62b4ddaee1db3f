// The end of the session as Windows announces it: the process may be ended as soon as the
// notice is answered, so the settings are written and the card library given back within the
// notice, at any moment of a game, with no question, sound or dialog.
#include <algorithm>
#include <optional>

#include "dialogs/unit3.h"
#include "platform/os/sessionend.h"
#include "tests/flow/flowfixture.h"

namespace {

struct TSessionEndCase {
    const char* name;
    TMoment moment;
};

void PrintTo(const TSessionEndCase& c, std::ostream* os) { *os << c.name; }

class SessionEndTest : public TFlowTest, public ::testing::WithParamInterface<TSessionEndCase> {};

// What the notice left behind, seen the moment it returned: the process ends there.
struct TAfterTheNotice {
    std::string settings;
    bool librariesGiven = false;
    std::vector<std::string> sounds;
    bool questionUp = false;
    bool gameEndUp = false;
};

TEST_P(SessionEndTest, WritesTheSettingsAndGivesTheLibraryBackWithinTheNotice)
{
    const TSessionEndCase& c = GetParam();
    const bool questionBefore = c.moment == TMoment::QuestionOpen;
    std::size_t mark = 0;
    std::optional<TAfterTheNotice> after;
    const auto notice = [&] {
        mark = SoundMark();
        KeepForSessionEnd();
        TAfterTheNotice seen;
        seen.settings = SettingsText();
        seen.librariesGiven =
            std::all_of(f().karten.DH.begin(), f().karten.DH.end(), [](auto h) { return h == nullptr; })
            && f().karten.holkarte == nullptr;
        seen.sounds = SoundsFrom(mark);
        seen.questionUp = Form2->Visible();
        seen.gameEndUp = Form3->Visible();
        after = seen;
        Application->Terminate(); // in the program the process ends here
    };

    AtMoment(c.moment, notice);
    ASSERT_TRUE(after.has_value()) << "the notice never came";
    EXPECT_NE(after->settings.find("kahi=2\r\n"), std::string::npos) << after->settings;
    EXPECT_TRUE(after->librariesGiven);
    EXPECT_TRUE(after->sounds.empty()) << after->sounds.front();
    EXPECT_EQ(after->questionUp, questionBefore) << "no question is asked, and an open one is left as it is";
    EXPECT_FALSE(after->gameEndUp);
    EndProgram();
}

INSTANTIATE_TEST_SUITE_P(Moments, SessionEndTest,
                         ::testing::Values(TSessionEndCase{"Idle", TMoment::Idle},
                                           TSessionEndCase{"QuestionOpen", TMoment::QuestionOpen},
                                           TSessionEndCase{"DuringASlideBack", TMoment::DuringASlideBack},
                                           TSessionEndCase{"DuringADeal", TMoment::DuringADeal}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
