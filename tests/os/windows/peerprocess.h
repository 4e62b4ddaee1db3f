// The peer program (tests/os/peer) as a second process of a test: started with its
// arguments, waited for until it says "ready", ended when the test is done with it.
#pragma once

#include "platform/os/windows/systemapi.h"

#include <string>

#include "platform/os/windows/widestring.h"

class TPeerProcess {
public:
    explicit TPeerProcess(const std::string& arguments)
    {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE childOut = nullptr;
        HANDLE childIn = nullptr;
        if (!CreatePipe(&out_, &childOut, &inherit, 0) || !CreatePipe(&childIn, &in_, &inherit, 0))
            return;
        SetHandleInformation(out_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(in_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childIn;
        startup.hStdOutput = childOut;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::wstring command = Utf16FromUtf8("\"" LV_OS_PEER "\" " + arguments);
        PROCESS_INFORMATION info{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
            process_ = info.hProcess;
            CloseHandle(info.hThread);
        }
        CloseHandle(childOut);
        CloseHandle(childIn);
    }
    ~TPeerProcess()
    {
        Close(in_);
        if (process_ != nullptr && WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0)
            TerminateProcess(process_, 99);
        Close(process_);
        Close(out_);
    }
    TPeerProcess(const TPeerProcess&) = delete;
    TPeerProcess& operator=(const TPeerProcess&) = delete;

    // True once the peer has said "ready"; false when it ended first.
    bool Ready()
    {
        std::string line;
        char c = 0;
        DWORD n = 0;
        while (process_ != nullptr && ReadFile(out_, &c, 1, &n, nullptr) && n == 1 && c != '\n')
            line += c;
        return line.rfind("ready", 0) == 0;
    }

    // Ends the peer at once, as a crash or the task manager would.
    void Kill()
    {
        if (process_ != nullptr) {
            TerminateProcess(process_, 99);
            WaitForSingleObject(process_, 10000);
        }
    }

    HANDLE Handle() const { return process_; }

    // The peer's exit code once it has ended (within ten seconds), else -1.
    int ExitCode()
    {
        DWORD code = 0;
        if (process_ == nullptr || WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0
            || !GetExitCodeProcess(process_, &code))
            return -1;
        return static_cast<int>(code);
    }

private:
    static void Close(HANDLE& handle)
    {
        if (handle != nullptr)
            CloseHandle(handle);
        handle = nullptr;
    }

    HANDLE process_ = nullptr;
    HANDLE in_ = nullptr;
    HANDLE out_ = nullptr;
};
