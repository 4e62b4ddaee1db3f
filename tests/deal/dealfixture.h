// A started program with its set-up table, for the tests of the set-up, the deal and the slides.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/screen.h"
#include "platform/controls/timer.h"
#include "tests/support/program.h"

class TDealTest : public ::testing::Test {
protected:
    TForm1& f() { return program_.Form1(); }
    THeadlessBackend& backend() { return program_.Backend(); }
    std::uint32_t Ticks() { return Application->GetTickCount(); }

    void SetUp() override
    {
        f().ton = true;
        f().higf = 0;
        f().kahi = 1;
        SetUpTable(0);
    }

    // The set-up table for card set s, as the card-set switch there builds it.
    void SetUpTable(int s)
    {
        if (f().welche != s || f().karten.holkarte == nullptr) {
            f().welche = s;
            ASSERT_TRUE(f().karten.Get(s));
        }
        f().lauf = lfSetUp;
        f().anfang();
    }

    // A game started from the set-up table: shuffled, nothing dealt yet.
    void StartGame()
    {
        f().lauf = lfRunning;
        f().bilder();
    }

    // The first three rows, after which "Start" shows the arrow, "Klick" and the tip.
    void FirstDeal()
    {
        f().aufdecken(2);
        for (TControl* shown :
             {static_cast<TControl*>(f().pfeil), static_cast<TControl*>(f().klick), static_cast<TControl*>(f().Label6)})
            shown->Show();
    }

    void WhileRunning(const std::function<void()>& action, const std::function<void()>& probe)
    {
        ::WhileRunning(f(), action, probe);
    }

private:
    TTestProgram program_;
};
