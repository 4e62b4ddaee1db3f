/*
 * Starts a program, samples its memory and processor time from /proc, and ends it. The readers
 * open their file anew on each call, so each result is a fresh sample. StopProgram comes last,
 * because it reaps the child and the /proc entries go with it.
 */
#include "benchprocess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string ProcFile(pid_t pid, const char* name) { return "/proc/" + std::to_string(pid) + "/" + name; }

} // namespace

long ResidentKb(pid_t pid)
{
    std::ifstream in(ProcFile(pid, "status"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

long long CpuTicks(pid_t pid)
{
    std::ifstream in(ProcFile(pid, "stat"));
    std::string stat;
    std::getline(in, stat);
    // The command name may hold spaces; the fields after it are fixed.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    // Skipping ") " makes the first field read number 3, so the loop's 14 and 15 are utime and
    // stime.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) {
            utime = std::stoll(field);
        } else if (i == 15) {
            stime = std::stoll(field);
        }
    }
    return utime + stime;
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(program.c_str(), argv.data());
        // _exit does not flush output buffers copied from the parent; status 127 is the only sign
        // of a failed exec.
        _exit(127);
    }
    return pid;
}

void StopProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 20; ++i) {
        // WNOHANG answers 0 while the child still runs, so 20 tries of 100 ms make the two
        // seconds.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}
