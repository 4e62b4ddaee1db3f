// A fresh headless program with one shown form at (100, 100), 200 x 150.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headlessprogram.h"
#include "platform/controls/application.h"
#include "platform/controls/forms.h"
#include "platform/controls/richedit.h"

class ControlsTest : public ::testing::Test {
protected:
    static constexpr int kFormLeft = 100;
    static constexpr int kFormTop = 100;

    void SetUp() override
    {
        Application->CreateForm(form);
        form->SetBounds(kFormLeft, kFormTop, 200, 150);
        form->Show();
        program.Pump();
    }

    // Puts edit on parent at the rectangle in Arial of 17 pixels, with a few lines of text
    // like the rules'.
    static void LayTextBox(TRichEdit& edit, TWinControl& parent, const TRect& bounds)
    {
        edit.SetParent(&parent);
        edit.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        TFont font;
        font.Name = "Arial";
        font.Height = 17;
        edit.SetFont(font);
        edit.LoadFromText("Ziel:\r\nFarbregel und gleichzeitig\r\nWertregel\r\n");
    }

    THeadlessBackend& backend() { return program.Backend(); }
    // Screen position of a point in the form's client area.
    static int sx(int x) { return kFormLeft + x; }
    static int sy(int y) { return kFormTop + y; }

    THeadlessProgram program;
    TForm* form = nullptr;
    std::vector<std::string> log;
};
