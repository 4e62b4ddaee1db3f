// A private Xvfb for the tests of the SDL backend: started on a free display (without the
// server reset between clients, during which connections fail), DISPLAY set
// to it, stopped at the end. Tests never see the desktop of whoever runs them.
#pragma once

#include <string>
#include <sys/types.h>

#include <gtest/gtest.h>

class TXvfbServer {
public:
    // Starts Xvfb with a screen of geometry ("WxHxDEPTH") that states dpi dots per inch where
    // given (else Xvfb's own 100); Running() tells whether that worked.
    explicit TXvfbServer(const char* geometry = "1280x1024x24", int dpi = 0);
    ~TXvfbServer(); // stops it
    TXvfbServer(const TXvfbServer&) = delete;
    TXvfbServer& operator=(const TXvfbServer&) = delete;

    bool Running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs a shell command on the test's display; its exit status.
int RunOnDisplay(const std::string& command);

// In CI (CI=true) a display that cannot be started fails the test instead of skipping it:
// otherwise its cases would go unrun while the run stays green.
bool DisplayRequired();

// A suite of tests on one private Xvfb, started before its first test and stopped after its
// last; each test is skipped when no Xvfb could be started (it fails where DisplayRequired).
// A derived SetUp stops after this one where NoDisplay().
class TXvfbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new TXvfbServer; }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        if (server_->Running()) {
            return;
        }
        if (DisplayRequired()) {
            FAIL() << "Xvfb could not be started, and CI runs every suite of the display";
        }
        GTEST_SKIP() << "Xvfb could not be started";
    }
    bool NoDisplay() const { return IsSkipped() || HasFatalFailure(); }

    static inline TXvfbServer* server_ = nullptr;
};
