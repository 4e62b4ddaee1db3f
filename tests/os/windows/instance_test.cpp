// The single instance on Windows: the session's named mutex, the running window found by its
// exact caption, and the private message sent with a bounded wait.
#include "tests/os/windows/peerprocess.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/instance.h"

namespace {

// The process id keeps runs at the same time from meeting each other's mutex or window. The name
// has no space, so it can go to the peer unquoted.
const std::string kName = "LvTest-" + std::to_string(GetCurrentProcessId());
// As the program's caption: a no-break space makes it more than ASCII.
const std::string kCaption = "LvTest \u00A0 " + std::to_string(GetCurrentProcessId());
// Only the beginning of kCaption, for the window that a search by prefix would wrongly find.
const std::string kProductAlone = "LvTest";

// A top-level window of this thread with the given caption, destroyed with the object.
class TCaptionedWindow {
public:
    // STATIC is a class Windows itself registers, so none has to be set up here. The window is
    // never shown, but it is top-level and can be found by its caption.
    explicit TCaptionedWindow(const std::string& caption)
        : window_(CreateWindowExW(0, L"STATIC", Utf16FromUtf8(caption).c_str(), WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr))
    {
    }
    // DestroyWindow works only on the thread that created the window, so the object has to end on
    // the thread that made it.
    ~TCaptionedWindow()
    {
        if (window_ != nullptr)
            DestroyWindow(window_);
    }
    HWND Get() const { return window_; }

private:
    HWND window_;
};

// Dispatches this thread's messages until the peer has ended; its exit code.
int PumpUntilEnded(TPeerProcess& peer)
{
    HANDLE process = peer.Handle();
    for (int round = 0; round < 1000; ++round) {
        // Waits for the peer and for messages at once: a plain wait on the process would leave the
        // peer's message unanswered until its timeout. WAIT_OBJECT_0 means the process ended;
        // other results go on to the message loop.
        if (MsgWaitForMultipleObjects(1, &process, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0)
            return peer.ExitCode();
        MSG message;
        // PeekMessageW also delivers messages sent from other processes. The queue is emptied
        // because the next wait wakes only for new input.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    // The rounds ran out with the peer not seen to end; -1 matches none of the exit codes the
    // tests expect.
    return -1;
}

// The caption contains spaces and is quoted to arrive as one argument.
std::string SendArguments(const std::string& caption, int wParam, int lParam, int timeoutMs)
{
    return "send \"" + caption + "\" " + std::to_string(wParam) + " " + std::to_string(lParam) + " "
           + std::to_string(timeoutMs);
}

TEST(InstanceLockWindows, TheSessionMutexMarksTheRunningInstanceUntilItsProcessEnds)
{
    {
        TPeerProcess holder("lock " + kName);
        ASSERT_TRUE(holder.Ready());
        // Starts at the opposite of the expected result, so the check below proves that TryAcquire
        // set it; the later refusal variables do the same.
        TLockRefusal why = TLockRefusal::None;
        EXPECT_EQ(TInstanceLock::TryAcquire(kName, &why), nullptr);
        EXPECT_EQ(why, TLockRefusal::HeldElsewhere);
        // Kill waits for the process to end, so the next TryAcquire does not race with the closing
        // of the mutex.
        holder.Kill(); // the system closes a killed process's mutex
    }
    TLockRefusal why = TLockRefusal::HeldElsewhere;
    auto lock = TInstanceLock::TryAcquire(kName, &why);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(why, TLockRefusal::None);
    // Started while lock is still held in this process, so the peer must be refused.
    TPeerProcess second("lock " + kName);
    EXPECT_EQ(second.ExitCode(), 2) << "a second process sees the mutex existing";
}

TEST(InstanceLockWindows, NamesThatWouldLeaveTheSessionNamespaceAreRefused)
{
    // A backslash separates the namespace from the name of a kernel object, so it may not occur at
    // all. The empty name and one of 65 characters are refused as well.
    for (const std::string& bad :
         {std::string(), std::string("Global\\x"), std::string("a\\b"), std::string(65, 'a')}) {
        TLockRefusal why = TLockRefusal::None;
        EXPECT_EQ(TInstanceLock::TryAcquire(bad, &why), nullptr) << bad;
        EXPECT_EQ(why, TLockRefusal::Unavailable) << bad;
    }
}

class InstanceChannelWindows : public ::testing::Test {
protected:
    // The order of the members matters: the listener needs the window to exist when it is built,
    // and its callback writes to received. Destruction runs in reverse, so the listener goes
    // first.
    TCaptionedWindow window{kCaption};
    std::vector<std::pair<int, int>> received;
    TInstanceListener listener{kName, [this](int wParam, int lParam) { received.emplace_back(wParam, lParam); },
                               kCaption};
};

TEST_F(InstanceChannelWindows, TheMessageReachesTheWindowWithTheExactCaption)
{
    ASSERT_NE(window.Get(), nullptr);
    ASSERT_TRUE(listener.Listening());
    TPeerProcess first(SendArguments(kCaption, 0, 0x4C76, 5000));
    EXPECT_EQ(PumpUntilEnded(first), 0) << "answered";
    TPeerProcess second(SendArguments(kCaption, 1, -7, 5000));
    EXPECT_EQ(PumpUntilEnded(second), 0);
    EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{0, 0x4C76}, {1, -7}}));
}

TEST(InstanceSenderWindows, AWindowNamedAfterTheProductAloneIsNotTheRunningInstance)
{
    TCaptionedWindow decoy(kProductAlone);
    bool called = false;
    // Listens under the same kName, so the caption is all that sets it apart from the real
    // instance.
    TInstanceListener decoyListener(
        kName, [&](int, int) { called = true; }, kProductAlone);
    ASSERT_TRUE(decoyListener.Listening());
    TPeerProcess sender(SendArguments(kCaption, 0, 0x4C76, 1000));
    EXPECT_EQ(PumpUntilEnded(sender), 1) << "no window has the whole caption";
    EXPECT_FALSE(called);
}

TEST_F(InstanceChannelWindows, AListenerNeedsItsOwnWindow)
{
    EXPECT_FALSE(TInstanceListener(
                     kName, [](int, int) {}, "LvTest no such window")
                     .Listening());
    EXPECT_FALSE(TInstanceListener(kName, [](int, int) {}).Listening()) << "no caption";
}

TEST(InstanceSenderWindows, AHungFirstInstanceCannotHangTheSecondStart)
{
    const std::string caption = kCaption + " hung";
    std::atomic<bool> created = false;
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread hung([&] {
        TCaptionedWindow window(caption);
        created = true;
        // The window belongs to this thread, which is blocked here, so a message sent to it gets
        // no answer. The limit of 30 seconds ends the thread even without the event.
        WaitForSingleObject(release, 30000); // takes no messages meanwhile
    });
    // Sending before the window exists would fail for want of a window and not show the timeout.
    while (!created)
        Sleep(1);
    const DWORD start = GetTickCount();
    EXPECT_FALSE(SendInstanceMessage(kName, 0, 1, 300, caption));
    // Unsigned subtraction stays right when the tick count wraps. The limit is far above the 300
    // ms timeout, for slow machines, and far below the 30 seconds of the hang.
    EXPECT_LT(GetTickCount() - start, 5000u);
    // The thread is released and joined before the event is closed, since it may still be waiting
    // on the handle.
    SetEvent(release);
    hung.join();
    CloseHandle(release);
}

} // namespace
