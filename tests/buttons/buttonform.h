// A shown form on a fresh headless program, with mouse helpers in a control's own pixels.
#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/support/headlessprogram.h"
#include "platform/controls/forms.h"

class ButtonForm : public testing::Test {
protected:
    static constexpr TColor FormColour = 0x336699;

    void SetUp() override
    {
        form = new TForm(&program.App());
        form->SetBounds(100, 100, 240, 160);
        form->SetColor(FormColour);
        program.App().FormCreated(form);
        form->Show();
        program.Pump();
    }

    TPoint OnScreen(const TControl& c, int x, int y) const { return c.ClientToScreen({x, y}); }
    void MoveTo(const TControl& c, int x, int y)
    {
        const TPoint p = OnScreen(c, x, y);
        program.Backend().MoveMouse(p.X, p.Y);
        program.Pump();
    }
    void Press(TMouseButton b = TMouseButton::mbLeft)
    {
        program.Backend().PressMouse(b);
        program.Pump();
    }
    void Release(TMouseButton b = TMouseButton::mbLeft)
    {
        program.Backend().ReleaseMouse(b);
        program.Pump();
    }
    // The form's composed frame at a point of the control.
    TColor Shown(const TControl& c, int x, int y)
    {
        program.Pump();
        const TPoint p = c.ClientToScreen({x, y});
        return form->BackBuffer().Pixel(p.X - form->Left(), p.Y - form->Top());
    }

    THeadlessProgram program;
    TForm* form = nullptr;
};

// Two-colour text so that caption pixels carry exactly the font colour.
inline TFont CrispArial(int height)
{
    TFont f;
    f.Name = "Arial";
    f.Height = height;
    f.Color = clBlack;
    f.Quality = TFontQuality::fqNonAntialiased;
    return f;
}

// Bounding box of the pixels of one colour inside r (empty when there are none).
inline TRect InkBox(const TBitmap& b, TColor colour, TRect r)
{
    TRect box{r.Right, r.Bottom, r.Left, r.Top};
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) {
            if (b.Pixel(x, y) == colour) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
        }
    }
    return box;
}
