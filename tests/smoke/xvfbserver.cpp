/*
 * Runs Xvfb as a child process for the lifetime of a TXvfbServer. The constructor forks, waits for
 * the display number on a pipe and puts it into DISPLAY, which later children inherit; the
 * destructor ends the child and reaps it. A failed start throws nothing and shows in Running().
 */
#include "xvfbserver.h"

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int startTimeoutMs = 10000;

// Xvfb writes the display number it chose to this pipe once it accepts clients.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    pollfd p{fd, POLLIN, 0};
    // The timeout holds for each byte, not for the whole number.
    while (poll(&p, 1, startTimeoutMs) == 1) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        number.push_back(c);
    }
    return number;
}

} // namespace

TXvfbServer::TXvfbServer(const char* geometry, int dpi)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    // Made before the fork: the child may only call what is safe after it until exec.
    std::vector<std::string> words{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", geometry, "-nolisten",
                                   "tcp",  "-noreset"};
    if (dpi > 0) {
        words.insert(words.end(), {"-dpi", std::to_string(dpi)});
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp("Xvfb", argv.data());
        // _exit skips the exit handlers and stream buffers copied from the parent.
        _exit(127);
    }
    // The parent's copy of the write end must go first: only then does read report the end of the
    // pipe when Xvfb exits without a number.
    close(fds[1]);
    if (pid_ > 0) {
        const std::string number = ReadDisplayNumber(fds[0]);
        if (!number.empty()) {
            display_ = ":" + number;
            setenv("DISPLAY", display_.c_str(), 1);
        }
    }
    close(fds[0]);
}

TXvfbServer::~TXvfbServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool DisplayRequired()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

int RunOnDisplay(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
