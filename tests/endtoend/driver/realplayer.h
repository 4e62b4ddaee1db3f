// The real program started on a private Xvfb (under openbox or a nested weston if asked),
// with a home, a runtime folder and a disk audio file of its own, played action by action
// through XTest.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/endtoend/driver/play.h"
#include "tests/endtoend/driver/process.h"
#include "tests/endtoend/driver/soundtap.h"
#include "tests/endtoend/driver/xsession.h"

class TNestedWeston;
class TXvfbServer;

class TRealPlayer {
public:
    // reference: where the pointer goes (its Moves) and the clock that still frames ignore.
    TRealPlayer(const TStart& start, TDesktop desktop, const TPlayed& reference);
    ~TRealPlayer();
    TRealPlayer(const TRealPlayer&) = delete;
    TRealPlayer& operator=(const TRealPlayer&) = delete;

    bool Started() const { return main_.has_value(); }
    // The whole script, then the end (SIGTERM where the script did not end the program).
    TPlayed Play(const TScript& script);
    void Perform(const TAction& action);
    TLook LookNow(const std::string& name);
    TXSession& X() { return *x_; }
    const TXWindow& MainWindow() const { return *main_; }

private:
    bool StartWindowManager();
    bool StartCompositor();
    std::optional<TXWindow> FindMainWindow();
    std::string WhyNoMainWindow(int ended);
    TPoint OnScreen(TPoint at, const TRect& into);
    TLook LookOnCompositor(const std::string& name);
    void GiveTheMainWindowTheKeyboard();
    std::vector<TRect> Ignored(const TLook& look) const;
    void AwaitStillFrame();
    void StartAgain();
    void TimeTheAnswer(const TAction& action);
    void LookWhenShown(const TAction& action);
    void WatchAreas(const TAction& action);
    void ListSounds();

    TRect clock_;
    std::vector<TPoint> moves_;
    std::vector<TRect> movedInto_;
    std::vector<bool> keysToTheMainWindow_;
    std::size_t nextKey_ = 0;
    std::size_t nextMove_ = 0;
    std::vector<TLook> reference_;
    std::vector<TSoundHeard> referenceSounds_;
    std::unique_ptr<TSoundTap> tap_;
    std::chrono::steady_clock::time_point lastInput_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    TSize screen_;
    TDesktop desktop_;
    bool wine_ = false; // the Windows program under Wine
    TSize mainSize_;
    TPoint pointer_; // screen pixels
    TEnvironmentChanges environment_;
    std::string folder_;
    std::string settings_;
    std::unique_ptr<TXvfbServer> server_;
    std::unique_ptr<TXSession> x_;
    std::unique_ptr<TNestedWeston> weston_;
    pid_t windowManager_ = -1;
    pid_t program_ = -1;
    std::optional<TXWindow> main_;
    TPlayed played_;
};
