// A second process for the Windows system-layer tests. It says "ready" on its output once it
// has done its part, then waits until its input closes (the test ends it so).
//   peer lock NAME             holds the single-instance lock NAME
//   peer send CAPTION W L MS   sends the instance message to the window CAPTION; exit code 0
//                              when it was answered
//   peer open PATH             holds PATH open, sharing reading only, as an editor might
#include "platform/os/windows/systemapi.h"

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/instance.h"
#include "platform/os/windows/widestring.h"

namespace {

void ReadyAndWait()
{
    std::puts("ready");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
}

// The arguments as UTF-8: the C runtime's own argv is in the ANSI code page.
std::vector<std::string> Arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide != nullptr && i < count; ++i)
        arguments.push_back(Utf8FromUtf16(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace

int main()
{
    const std::vector<std::string> argv = Arguments();
    const std::size_t argc = argv.size();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "lock" && argc == 3) {
        auto lock = TInstanceLock::TryAcquire(argv[2]);
        if (!lock)
            return 2;
        ReadyAndWait();
        return 0;
    }
    if (mode == "send" && argc == 6)
        return SendInstanceMessage("", std::atoi(argv[3].c_str()), std::atoi(argv[4].c_str()),
                                   std::atoi(argv[5].c_str()), argv[2])
                   ? 0
                   : 1;
    if (mode == "open" && argc == 3) {
        HANDLE file = CreateFileW(Utf16FromUtf8(argv[2]).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return 2;
        ReadyAndWait();
        CloseHandle(file);
        return 0;
    }
    return 64;
}
