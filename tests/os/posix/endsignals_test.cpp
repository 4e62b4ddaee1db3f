#include "platform/os/endsignals.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>

#include <gtest/gtest.h>

namespace {

// Counts the calls of the watcher thread and lets the test wait for them.
class TCalls {
public:
    void Note()
    {
        std::lock_guard lock(mutex_);
        ++count_;
        arrived_.notify_all();
    }
    // Generous: only a machine that stopped would take this long.
    bool WaitFor(int count)
    {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(30), [&] { return count_ >= count; });
    }
    int Count()
    {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    int count_ = 0;
};

std::atomic<int> ownHandlerCalls{0};
extern "C" void OwnHandler(int) { ++ownHandlerCalls; }

class EndSignals : public ::testing::TestWithParam<int> {};

TEST_P(EndSignals, EachEndSignalReachesTheWatcherAndNotTheDefaultAction)
{
    TCalls calls;
    TEndSignals signals([&] { calls.Note(); });
    std::raise(GetParam());
    EXPECT_TRUE(calls.WaitFor(1));
    std::raise(GetParam());
    EXPECT_TRUE(calls.WaitFor(2)) << "every signal is passed on, not only the first";
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, EndSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Term" : info.param == SIGINT ? "Int" : "Hup");
                         });

TEST(EndSignalsLife, AfterStopWatchingASignalIsDroppedAndTheProcessLivesOn)
{
    TCalls calls;
    TEndSignals signals([&] { calls.Note(); });
    signals.StopWatching();
    std::raise(SIGTERM);
    EXPECT_EQ(calls.Count(), 0);
}

TEST(EndSignalsLife, TheEndPutsThePreviousHandlerBackAndLeavesNothingForTheNext)
{
    struct sigaction own {};
    own.sa_handler = OwnHandler;
    sigemptyset(&own.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGHUP, &own, &before), 0);
    {
        TCalls calls;
        TEndSignals signals([&] { calls.Note(); });
        signals.StopWatching();
        std::raise(SIGHUP); // dropped, but still in the pipe
    }
    ownHandlerCalls = 0;
    std::raise(SIGHUP);
    EXPECT_EQ(ownHandlerCalls, 1);

    // A new watcher starts clean: what an earlier one left unread is no signal of its time.
    TCalls calls;
    {
        TEndSignals signals([&] { calls.Note(); });
        std::raise(SIGTERM);
        EXPECT_TRUE(calls.WaitFor(1));
    }
    EXPECT_EQ(calls.Count(), 1);
    sigaction(SIGHUP, &before, nullptr);
}

} // namespace
