// A fresh headless program with one shown form at (100, 100), 200 x 150.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headlessprogram.h"
#include "platform/controls/application.h"
#include "platform/controls/forms.h"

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

    THeadlessBackend& backend() { return program.Backend(); }
    // Screen position of a point in the form's client area.
    static int sx(int x) { return kFormLeft + x; }
    static int sy(int y) { return kFormTop + y; }

    THeadlessProgram program;
    TForm* form = nullptr;
    std::vector<std::string> log;
};
