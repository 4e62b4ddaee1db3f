// A started program on the title screen, and what the table's tests read from it.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "buttons/pictbtn.h"
#include "buttons/xbutton.h"
#include "dialogs/unit5.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/richedit.h"
#include "platform/controls/screen.h"
#include "platform/os/instance.h"
#include "tests/support/program.h"
#include "tests/support/scratchfolder.h"

// A home folder of its own for one test: the program finds no settings file there (and
// starts with the default settings) and writes its settings there, not into the user's.
class TScratchHome {
public:
    TScratchHome()
    {
        path_ = MakeScratchFolder("lv-table-");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            SetEnvironment(name, path_);
        }
    }
    ~TScratchHome()
    {
        for (const auto& [name, value] : saved_) {
            SetEnvironment(name, value);
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TScratchHome(const TScratchHome&) = delete;
    TScratchHome& operator=(const TScratchHome&) = delete;

private:
    std::string path_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class TTableTest : public ::testing::Test {
protected:
    TForm1& f() { return program_.Form1(); }
    THeadlessBackend& backend() { return program_.Backend(); }

    // Lays the title screen out again for card set s, as the card-set switch does.
    void ShowSet(int s)
    {
        f().welche = s;
        f().karten.Get(s);
        f().makegrund();
        f().vorn();
        f().rerand();
    }

    // The background colour's switch on the title screen.
    void SwitchColour() { f().farbeMouseUp(f().farbe, TMouseButton::mbLeft, 0, 1, 1); }

    const TBitmap& Table() { return f().Image1->Picture(); }

    // Lets ms of virtual time pass while the program keeps working.
    void Wait(std::uint32_t ms) { LetTimePass(ms); }

private:
    TScratchHome home_;
    TTestProgram program_;
};
