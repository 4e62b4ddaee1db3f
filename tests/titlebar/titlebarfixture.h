// A started program and the player's hand on the title bar.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "dialogs/unit2.h"
#include "dialogs/unit4.h"
#include "dialogs/unit5.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/screen.h"
#include "platform/controls/timer.h"
#include "tests/support/program.h"

class TTitleBarTest : public ::testing::Test {
protected:
    TForm1& f() { return program_->Form1(); }
    THeadlessBackend& backend() { return program_->Backend(); }
    std::uint32_t Ticks() { return Application->GetTickCount(); }

    // settings: lines of the settings file's section; empty = the program finds no file.
    void Start(const std::string& settings = "")
    {
        TTestOptions options;
        if (!settings.empty())
            options.settingsText = "[setup]\r\n" + settings;
        program_ = std::make_unique<TTestProgram>(options);
        ASSERT_FALSE(Application->Terminated());
    }

    // Lets ms of virtual time pass while the program keeps working.
    void Wait(std::uint32_t ms) { LetTimePass(ms); }

    // Started, with the splash rolled up and gone.
    void StartAfterSplash(const std::string& settings = "")
    {
        Start(settings);
        ASSERT_TRUE(LetTheSplashRollUp());
    }

    TPoint Centre(const TControl& c) { return c.ClientToScreen({c.Width() / 2, c.Height() / 2}); }

    // A point of the button that takes presses: its picture is not the transparent colour there.
    TPoint OpaquePoint(TPictBtn& button)
    {
        const TBitmap& face = button.PictUp();
        const TColor clear = face.Pixel(0, 0);
        for (int d = 0; d < button.Width() / 2; ++d)
            for (TPoint p : {TPoint{button.Width() / 2 + d, button.Height() / 2},
                             TPoint{button.Width() / 2, button.Height() / 2 + d}})
                if (face.Pixel(p.X, p.Y) != clear)
                    return button.ClientToScreen(p);
        ADD_FAILURE() << "no opaque point on the button";
        return Centre(button);
    }

    void ClickAt(TPoint p, TMouseButton b = TMouseButton::mbLeft)
    {
        backend().MoveMouse(p.X, p.Y);
        backend().PressMouse(b);
        backend().ReleaseMouse(b);
        Wait(20);
    }
    void ClickOn(TPictBtn& button) { ClickAt(OpaquePoint(button)); }

    // The push button's way from the title screen to a running game with its three rows dealt.
    void StartGame()
    {
        f().XButton1Click(f().XButton1);
        ASSERT_EQ(f().lauf, 1);
        f().XButton1Click(f().XButton1);
        for (int i = 0; i < 200 && !f().XButton1->Enabled(); ++i)
            Wait(50);
        ASSERT_EQ(f().lauf, 2);
        ASSERT_TRUE(f().XButton1->Enabled()) << "the deal did not end";
    }

private:
    std::unique_ptr<TTestProgram> program_;
};
