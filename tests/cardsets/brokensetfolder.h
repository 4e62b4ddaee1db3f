// A program folder with the build's card libraries, one of them replaced by a broken one,
// the answer to the message boxes the program shows about it, and the start it refuses.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/backend/headless/headlessbackend.h"
#include "shell/cardlibrary.h"
#include "platform/controls/application.h"
#include "tests/support/program.h"
#include "tests/support/scratchfolder.h"

// The build's libraries, with set `broken` (if any) replaced by a broken one, by default
// one without pictures.
class TBrokenSetFolder {
public:
    explicit TBrokenSetFolder(int broken, const std::string& library = LV_LEER)
    {
        path_ = MakeScratchFolder("lvt-brokenset-") + "/";
        for (std::size_t i = 0; i < DS.size(); ++i)
            std::filesystem::copy_file(std::string(LV_BINARY_DIR) + "/bin/" + DS[i], path_ + DS[i]);
        if (broken >= 0)
            Break(broken, library);
    }
    ~TBrokenSetFolder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }
    void Break(int set, const std::string& library = LV_LEER)
    {
        std::filesystem::copy_file(library, path_ + DS.at(static_cast<std::size_t>(set)),
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::string path_;
};

// Answers every message box with Enter and counts them.
inline std::function<void(THeadlessBackend&)> AnswerBoxes(int& boxes)
{
    return [&boxes](THeadlessBackend& backend) {
        backend.OnIdle = [&boxes, &backend] {
            ++boxes;
            backend.TypeKey(VK_RETURN);
        };
    };
}

// With set 2's library replaced by `library` and set 2 chosen, the start shows one message
// (for that file), ends, and saves nothing.
inline void ExpectTheStartToEndWithItsMessage(const std::string& library)
{
    TBrokenSetFolder libs(1, library);
    TTestOptions options;
    options.programFolder = libs.Path();
    options.settingsText = "[setup]\r\nweka=1\r\nkahi=2\r\n";
    int boxes = 0;
    options.beforeCreate = AnswerBoxes(boxes);
    TTestProgram program(options);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Form1->karten.dllfehlt);
    EXPECT_EQ(boxes, 1);
    program.End();
    EXPECT_EQ(program.SettingsText(), "[setup]\r\nweka=1\r\nkahi=2\r\n");
}
