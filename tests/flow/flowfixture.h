// A started program on the headless backend, played as a player would: clicks, keys and
// drags at screen pixels, with the virtual clock moving only while the program waits.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "dialogs/unit2.h"
#include "dialogs/unit3.h"
#include "dialogs/unit5.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/richedit.h"
#include "platform/controls/screen.h"
#include "platform/controls/timer.h"
#include "tests/os/scratch.h"
#include "tests/support/program.h"

// A home folder of the test's own: the program starts with the default settings and writes
// its settings file where no other run reads it.
class TFreshHome {
public:
    TFreshHome()
    {
        env_.Set("HOME", folder_.Path());
        env_.Set("XDG_CONFIG_HOME", std::nullopt);
    }

private:
    TScratchFolder folder_;
    TEnvironment env_;
};

// The moments of a game at which word from outside (a signal, the end of the session) may
// arrive.
enum class TMoment { Idle, QuestionOpen, DuringASlideBack, DuringADeal };

class TFlowTest : public ::testing::Test {
protected:
    static constexpr TCursor kRedPointer = 97;
    static constexpr TCursor kYellowPointer = 99;
    static constexpr TCursor kTablePointer = 100;

    TForm1& f() { return program_.Form1(); }
    THeadlessBackend& backend() { return program_.Backend(); }

    void SetUp() override
    {
        ASSERT_TRUE(LetTheSplashRollUp());
        Settle();
    }

    // Handles what is pending until nothing is left (nested waits of the program included).
    void Settle()
    {
        do
            Application->ProcessMessages();
        while (backend().PendingEvents() && !Application->Terminated());
    }

    // Lets the program work until ready() holds or ms of virtual time have passed.
    void WaitFor(const std::function<bool()>& ready, std::uint32_t ms) { WaitUntil(ready, ms); }

    static TPoint Centre(const TControl& c) { return c.ClientToScreen({c.Width() / 2, c.Height() / 2}); }

    void ClickAt(TPoint p, TMouseButton button = TMouseButton::mbLeft)
    {
        backend().Click(p.X, p.Y, button);
        Settle();
    }
    void Click(const TControl& c) { ClickAt(Centre(c)); }
    void PushButton() { Click(*f().XButton1); }
    void Key(int key)
    {
        backend().TypeKey(key);
        Settle();
    }

    // Runs act once, from the message loop, as soon as ready() holds: answers to dialogs the
    // program waits for inside a handler.
    // The timer it answers is for the caller to free when the act is no longer wanted.
    TTimer* When(std::function<bool()> ready, std::function<void()> act)
    {
        auto* timer = new TTimer(&f());
        timer->SetInterval(5);
        timer->OnTimer = [timer, ready = std::move(ready), act = std::move(act)](TObject*) {
            if (!ready())
                return;
            timer->SetEnabled(false);
            act();
        };
        return timer;
    }
    // The quit question is up and can be answered.
    static bool QuestionUp() { return Form2->Visible() && Form2->Active(); }

    // The push button's gradient as the player sees it: the row above its bottom outline,
    // where the shading colour has nearly come through.
    TColor PushButtonBottom()
    {
        const TXButton& b = *f().XButton1;
        return backend().Window(f().WindowId())->Frame.Pixel(b.Left() + b.Width() / 2, b.Top() + b.Height() - 2);
    }

    // The set-up table, reached with "Weiter".
    void ToSetUpTable() { PushButton(); }
    // A running game after its first deal.
    void ToRunningGame()
    {
        ToSetUpTable();
        PushButton();
    }

    // Names of the sounds played from index `from` of the log on.
    std::vector<std::string> SoundsFrom(std::size_t from)
    {
        std::vector<std::string> names;
        const auto& log = backend().Sounds();
        for (std::size_t i = from; i < log.size(); ++i)
            names.push_back(log[i].Name);
        return names;
    }
    std::size_t SoundMark() { return backend().Sounds().size(); }

    int VisibleCards()
    {
        int n = 0;
        for (TImage* card : f().img)
            n += card->Visible() ? 1 : 0;
        return n;
    }
    int CardsInColumns()
    {
        int n = 0;
        for (const RH07& column : f().kolonne)
            n += static_cast<int>(column.size());
        return n;
    }

    // Drags the card at index j of column c by its visible strip and drops it with its
    // top-left corner at (x, y) of the window's client area.
    // Makes a choice of this run (card back 2) on a running game, or on the set-up table for
    // a deal, and runs act at the moment.
    void AtMoment(TMoment moment, const std::function<void()>& act)
    {
        if (moment == TMoment::DuringADeal)
            ToSetUpTable();
        else
            ToRunningGame();
        Click(*f().Higk);
        ASSERT_EQ(f().kahi, 2);
        switch (moment) {
        case TMoment::Idle: act(); break;
        case TMoment::QuestionOpen:
            When(QuestionUp, act);
            backend().TypeKey(VK_ESCAPE);
            Settle();
            break;
        case TMoment::DuringASlideBack:
            When([this] { return f().akt; }, act);
            // Dropped in the middle of the table, far from any column: refused, it slides back.
            Drag(0, 2, {f().ClientWidth() / 2 - 20, f().ClientHeight() / 2 + 60});
            break;
        case TMoment::DuringADeal:
            When([this] { return f().wieviel > 0 && f().wieviel < 24; }, act);
            PushButton();
            break;
        }
    }

    // then() runs right after the release is queued, before the program handles it: input
    // that arrives while the drop is being resolved.
    void Drag(int c, int j, TPoint drop, const std::function<void()>& then = nullptr)
    {
        TImage* card = f().kolonne[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)];
        const bool last = static_cast<std::size_t>(j) + 1 == f().kolonne[static_cast<std::size_t>(c)].size();
        const int step = f().Schritt(c);
        const TPoint grip{card->Width() / 2, last ? card->Height() / 2 : std::max(1, step / 2)};
        const TPoint from = card->ClientToScreen(grip);
        const TPoint to = f().ClientToScreen({drop.X + grip.X, drop.Y + grip.Y});
        // One event at a time: the program reads the pointer's position when it handles one.
        backend().MoveMouse(from.X, from.Y);
        Settle();
        backend().PressMouse();
        Settle();
        backend().MoveMouse((from.X + to.X) / 2, (from.Y + to.Y) / 2);
        Settle();
        backend().MoveMouse(to.X, to.Y);
        Settle();
        backend().ReleaseMouse();
        if (then)
            then();
        Settle();
    }

    // Drops the end card of column c onto foundation i.
    void ToFoundation(int c, int i)
    {
        const int j = static_cast<int>(f().kolonne[static_cast<std::size_t>(c)].size()) - 1;
        Drag(c, j, {f().klinks[static_cast<std::size_t>(i)], TForm1::oben});
    }

    // Ends the program as the main block does after its loop; its settings file stays readable.
    void EndProgram() { program_.End(); }
    std::string SettingsText() const { return program_.SettingsText(); }

private:
    TFreshHome home_;
    TTestProgram program_;
};
