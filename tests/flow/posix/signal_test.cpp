// The end signals (log-out, shutdown, kill, Ctrl-C) end the program at once: no question
// asked, no dialog waited for, the settings written as on a normal end. The close request
// still asks (quit_test.cpp).
#include <chrono>
#include <csignal>

#include "tests/flow/flowfixture.h"

namespace {

struct TSignalCase {
    const char* name;
    int number;
    TMoment moment;
};

void PrintTo(const TSignalCase& c, std::ostream* os) { *os << c.name; }

class SignalTest : public TFlowTest, public ::testing::WithParamInterface<TSignalCase> {
protected:
    // The signal's way to the program runs through a thread of its own: the wait ends when
    // it has arrived. The bound is generous real time, only there so that a program that asks
    // instead of ending fails here rather than hanging the suite.
    static bool HandleUntilTerminated()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Application->Terminated() && std::chrono::steady_clock::now() < giveUp)
            Application->HandleMessage();
        return Application->Terminated();
    }
};

TEST_P(SignalTest, EndsWithoutTheQuestionAndWritesTheSettings)
{
    const TSignalCase& c = GetParam();
    const std::size_t mark = SoundMark();
    bool raised = false;
    AtMoment(c.moment, [&] {
        raised = true;
        std::raise(c.number);
    });
    if (c.moment == TMoment::QuestionOpen) {
        // Nobody answered: the question is still on screen and was left, not answered.
        EXPECT_TRUE(Form2->Visible());
        EXPECT_TRUE(Form2->nein);
    }
    ASSERT_TRUE(HandleUntilTerminated()) << "the signal did not end the program";
    ASSERT_TRUE(raised);
    for (const std::string& name : SoundsFrom(mark))
        EXPECT_NE(name, "raus") << "the closing sound belongs to a close, not to a signal";
    EndProgram();
    EXPECT_NE(SettingsText().find("kahi=2\r\n"), std::string::npos) << SettingsText();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest,
                         ::testing::Values(TSignalCase{"TermWhileIdle", SIGTERM, TMoment::Idle},
                                           TSignalCase{"HupWhileIdle", SIGHUP, TMoment::Idle},
                                           TSignalCase{"TermWhileTheQuestionIsOpen", SIGTERM, TMoment::QuestionOpen},
                                           TSignalCase{"IntWhileTheQuestionIsOpen", SIGINT, TMoment::QuestionOpen},
                                           TSignalCase{"HupDuringASlideBack", SIGHUP, TMoment::DuringASlideBack},
                                           TSignalCase{"TermDuringADeal", SIGTERM, TMoment::DuringADeal}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
