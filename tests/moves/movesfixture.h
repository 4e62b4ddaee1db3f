// A started program with a running game on an arranged table: chosen cards at their places
// in the columns, chosen foundations, and a player's mouse in screen pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "buttons/xbutton.h"
#include "dialogs/unit5.h"
#include "game/unit1.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/screen.h"
#include "platform/controls/timer.h"
#include "tests/support/arrangedtable.h"
#include "tests/support/program.h"

class TMovesTest : public ::testing::Test {
protected:
    TForm1& f() { return program_.Form1(); }
    THeadlessBackend& backend() { return program_.Backend(); }

    void SetUp() override
    {
        ASSERT_NE(f().karten.holkarte, nullptr) << "the card-image library of set 0 did not load";
        ASSERT_TRUE(LetTheSplashRollUp());
        f().XButton1Click(f().XButton1); // from the title screen to the set-up table
        SetUpGame(0);
    }

    // A running game for card set s on a table without cards in the columns: the set-up
    // table with the running game's controls, but nothing shuffled or dealt.
    void SetUpGame(int s)
    {
        ASSERT_TRUE(ArrangeRunningGame(f(), s));
        used_ = 0;
        Pump();
    }

    int W() { return f().Kartenmass()[0]; }
    int H() { return f().Kartenmass()[1]; }
    int Step(int column) { return f().Schritt(column); }
    int Klinks(int column) { return f().klinks[static_cast<std::size_t>(column)]; }
    RH07& Column(int i) { return f().kolonne[static_cast<std::size_t>(i)]; }

    // Puts the cards into column i below what it holds, at their places, face up.
    void Lay(int i, const std::vector<TCardSpec>& cards) { ASSERT_TRUE(LayCards(f(), i, cards, used_)); }

    // Foundation i shows `value` of its suit.
    void Showing(int i, int value) { f().ass2[static_cast<std::size_t>(i)][1] = value; }
    int Top(int i) { return f().ass2[static_cast<std::size_t>(i)][1]; }

    // As the press handler leaves it for card j of column i (reihe, merk, mehrere, serie).
    bool Pick(int i, int j)
    {
        f().reihe = {i, j};
        TImage* card = Column(i)[static_cast<std::size_t>(j)];
        f().merk = {card->Left(), card->Top()};
        f().ok = f().prf();
        return f().ok;
    }

    // The mouse, in screen pixels. The grip is (10, 10) inside the card.
    TPoint OnCard(const TImage* card) { return f().ClientToScreen({card->Left() + 10, card->Top() + 10}); }
    void Press(const TImage* card, TMouseButton button = TMouseButton::mbLeft)
    {
        const TPoint p = OnCard(card);
        backend().MoveMouse(p.X, p.Y);
        Pump();
        backend().PressMouse(button);
        Pump();
    }
    void MoveBy(int dx, int dy)
    {
        const TPoint p = backend().CursorPos();
        backend().MoveMouse(p.X + dx, p.Y + dy);
        Pump();
    }
    void Release(TMouseButton button = TMouseButton::mbLeft)
    {
        backend().ReleaseMouse(button);
        Pump();
    }
    // Press card j of column i, carry it by (dx, dy) and let go.
    void Drag(int i, int j, int dx, int dy)
    {
        Press(Column(i)[static_cast<std::size_t>(j)]);
        MoveBy(dx, dy);
        Release();
    }

    // Handles everything pending, also what the handlers themselves queue (pointer moves).
    void Pump()
    {
        Application->ProcessMessages();
        while (backend().PendingEvents())
            Application->ProcessMessages();
    }

    std::vector<std::string> SoundNames()
    {
        std::vector<std::string> names;
        for (const THeadlessSound& s : backend().Sounds())
            names.push_back(s.Name);
        return names;
    }

    // Whether the picture lies at (x, y) of the table picture: every pixel it does not
    // leave out as transparent.
    ::testing::AssertionResult DrawnAt(const TBitmap& picture, int x, int y)
    {
        const TBitmap& table = f().Image1->Picture();
        const TColor clear = picture.TransparentColor();
        for (int py = 0; py < picture.Height(); ++py)
            for (int px = 0; px < picture.Width(); ++px) {
                const TColor want = picture.Pixel(px, py);
                if (want != clear && table.Pixel(x + px, y + py) != want)
                    return ::testing::AssertionFailure() << "first mismatch at (" << x + px << ", " << y + py << ")";
            }
        return ::testing::AssertionSuccess();
    }
    void WhileRunning(const std::function<void()>& action, const std::function<void()>& probe)
    {
        ::WhileRunning(f(), action, probe);
    }

    TBitmap Picture(int suit, int value) { return f().karten.holbild(Code(suit, value)); }

private:
    TTestProgram program_;
    int used_ = 0;
};
