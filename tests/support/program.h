// A started program on the headless backend, as the main block builds it (without its
// message loop): tests act on it and read its state, then drop it.
//
// Every program gets a settings file of its own in a fresh folder, so no test reads or
// writes the settings of the person running the tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/unit5.h"
#include "game/unit1.h"
#include "platform/backend/headless/headlessbackend.h"
#include "platform/controls/application.h"
#include "platform/controls/timer.h"
#include "shell/lorvanta.h"
#include "tests/support/scratchfolder.h"

// Calls probe at every tick the message loop runs while action runs (a 1 ms timer owned by owner).
inline void WhileRunning(TComponent& owner, const std::function<void()>& action, const std::function<void()>& probe)
{
    auto* timer = new TTimer(&owner);
    timer->SetInterval(1);
    timer->OnTimer = [&probe](TObject*) { probe(); };
    action();
    TComponent::Free(timer);
}

// Lets the program work until ready() holds, it ends, or ms of virtual time have passed;
// answers ready().
inline bool WaitUntil(const std::function<bool()>& ready, std::uint32_t ms)
{
    const std::uint32_t until = Application->GetTickCount() + ms;
    Application->ProcessMessages();
    while (!ready() && static_cast<std::int32_t>(Application->GetTickCount() - until) < 0 && !Application->Terminated())
        Application->HandleMessageUntil(until);
    return ready();
}

// Lets ms of virtual time pass while the program keeps working (less once it ends).
inline void LetTimePass(std::uint32_t ms)
{
    WaitUntil([] { return false; }, ms);
}

// The splash window lies over the table after the first activation and rolls up by itself:
// waits for it as a player does, and fails when it does not go.
inline testing::AssertionResult LetTheSplashRollUp()
{
    constexpr std::uint32_t kLongest = 20000;
    if (WaitUntil([] { return Form5 == nullptr || !Form5->Visible(); }, kLongest))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the splash window still shows after " << kLongest << " ms";
}

struct TTestOptions {
    bool claim = false;        // take the single-instance lock first (and listen)
    std::string programFolder; // where the card libraries are looked for; "" = the build's
    std::string settingsText;  // written to the settings file before the start; "" = no file
    // Runs on the backend before the program is created (queue input for modal boxes here).
    std::function<void(THeadlessBackend&)> beforeCreate;
    // Runs with the settings file's path once settingsText is written, before the start.
    std::function<void(const std::string&)> prepareSettings;
};

class TTestProgram {
public:
    explicit TTestProgram(bool claim = false) : TTestProgram(TTestOptions{claim, {}, {}, {}, {}}) {}

    explicit TTestProgram(const TTestOptions& options)
    {
        folder_ = MakeScratchFolder("lvt-program-") + "/";
        settings_ = folder_ + "lvt.ini";
        if (!options.settingsText.empty())
            std::ofstream(settings_, std::ios::binary) << options.settingsText;
        if (options.prepareSettings)
            options.prepareSettings(settings_);
        program_ = std::make_unique<TProgram>();
        if (options.claim)
            claimed_ = program_->Claim();
        program_->AfterPaths = [this, folder = options.programFolder] {
            datei = settings_;
            if (!folder.empty())
                pfd = folder;
        };
        auto backend = std::make_unique<THeadlessBackend>();
        backend_ = backend.get();
        if (options.beforeCreate)
            options.beforeCreate(*backend_);
        program_->Create(std::move(backend));
    }

    ~TTestProgram()
    {
        End();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TTestProgram(const TTestProgram&) = delete;
    TTestProgram& operator=(const TTestProgram&) = delete;

    // Ends the program as the main block does after its loop: the windows are destroyed and
    // the settings written. The settings file stays readable until the destructor.
    void End()
    {
        program_.reset();
        backend_ = nullptr;
    }

    bool Claimed() const { return claimed_; }
    bool Running() const { return program_ != nullptr && ::Form1 != nullptr; }
    TForm1& Form1() { return *::Form1; }
    THeadlessBackend& Backend() { return *backend_; }
    const std::string& SettingsFile() const { return settings_; }
    std::string SettingsText() const
    {
        std::ifstream in(settings_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string folder_;
    std::string settings_;
    std::unique_ptr<TProgram> program_;
    THeadlessBackend* backend_ = nullptr;
    bool claimed_ = false;
};
