/*
 * Checks which pointer picture the headless backend shows as the mouse rests on nested controls.
 * The fixture registers cursors with the screen under numbers, gives the panel number 100 and
 * leaves the choice for the image inside it to each test. The tests then move the virtual mouse
 * over the image and compare the backend's current handle with the one the screen holds for the
 * expected number.
 */
#include <gtest/gtest.h>

#include <utility>

#include "fixture.h"
#include "platform/controls/image.h"
#include "platform/controls/panel.h"
#include "platform/controls/screen.h"

namespace {

TCursorImage Arrow()
{
    TCursorImage image;
    image.Width = 2;
    image.Height = 2;
    image.Argb = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0};
    return image;
}

class CursorTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        ASSERT_TRUE(Screen->RegisterCursor(99, Arrow()));
        ASSERT_TRUE(Screen->RegisterCursor(100, Arrow()));
        TAnimatedCursor busy;
        TCursorImage turned = Arrow();
        // Swapping the first and last pixel turns {black, white, white, clear} into {clear, white,
        // white, black}, so the two frames differ, which the animation check needs.
        std::swap(turned.Argb.front(), turned.Argb.back());
        busy.Frames = {Arrow(), turned};
        busy.RateJiffies = 2;
        ASSERT_TRUE(Screen->RegisterCursor(98, busy));
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 100, 100);
        panel->Cursor = 100;
        image = new TImage(form);
        image->SetParent(panel);
        image->SetBounds(10, 10, 20, 20);
    }

    TCursorHandle Shown() { return program.Backend().CurrentCursor(); }

    TPanel* panel = nullptr;
    TImage* image = nullptr;
};

TEST_F(CursorTest, ControlCursorParentCursorScreenOverrideAndMissingNumbers)
{
    struct Case {
        const char* what;
        TCursor imageCursor;
        TCursor screenCursor;
        int expectedNumber; // 0 = the default arrow
    };
    // With number 42, which is not registered, the default arrow is expected, not the parent's
    // 100.
    const Case cases[] = {
        {"own cursor", 99, crDefault, 99},    {"parent's cursor", crDefault, crDefault, 100},
        {"screen overrides", 99, 98, 98},     {"missing number", 42, crDefault, 0},
        {"missing screen number", 99, 42, 0},
    };
    backend().MoveMouse(sx(15), sy(15));
    for (const Case& c : cases) {
        image->Cursor = c.imageCursor;
        Screen->SetCursor(c.screenCursor);
        // Moving off and back gives each round fresh mouse moves that end on the same point of the
        // image.
        backend().MoveMouse(sx(16), sy(16));
        backend().MoveMouse(sx(15), sy(15));
        program.Pump();
        EXPECT_EQ(Shown(), Screen->Cursors(c.expectedNumber)) << c.what;
    }
    EXPECT_NE(Screen->Cursors(98), Screen->Cursors(99));
    EXPECT_EQ(backend().CursorFrames().at(Screen->Cursors(98)), 2);
    // The screen shows each picture of the animated one in turn, at its rate.
    const TAnimatedCursor* busy = backend().CursorAnimation(Screen->Cursors(98));
    ASSERT_NE(busy, nullptr);
    ASSERT_EQ(busy->Frames.size(), 2u);
    EXPECT_NE(busy->Frames[0].Argb, busy->Frames[1].Argb);
    EXPECT_EQ(busy->RateJiffies, 2);
    EXPECT_EQ(backend().CursorPicture(Screen->Cursors(98))->Argb, busy->Frames[0].Argb);
}

TEST_F(CursorTest, CrNoneShowsNoPointerAndOverridingAppliesAtOnce)
{
    image->Cursor = crNone;
    backend().MoveMouse(sx(15), sy(15));
    program.Pump();
    const TCursorHandle none = Shown();
    // crNone has a handle of its own that is not 0, so a hidden pointer can be told from 0.
    EXPECT_NE(none, 0);
    EXPECT_NE(none, Screen->Cursors(100));
    EXPECT_NE(none, Screen->Cursors(99));

    Screen->SetCursor(99); // without any mouse move
    EXPECT_EQ(Shown(), Screen->Cursors(99));
    Screen->SetCursor(crDefault);
    EXPECT_EQ(Shown(), none);
}

TEST_F(CursorTest, ReRegisteringANumberReplacesTheShownCursor)
{
    image->Cursor = 100;
    backend().MoveMouse(sx(15), sy(15));
    program.Pump();
    const TCursorHandle old = Shown();
    ASSERT_TRUE(Screen->RegisterCursor(100, Arrow()));
    // The pointer has not moved since the old cursor was shown, so the replacement has to reach
    // the display from the registration itself.
    EXPECT_NE(Shown(), old);
    EXPECT_EQ(Shown(), Screen->Cursors(100));
    // The backend must also have dropped the replaced handle.
    EXPECT_EQ(backend().CursorFrames().count(old), 0u);
}

} // namespace
