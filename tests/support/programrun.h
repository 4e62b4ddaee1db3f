// The built program run as a player starts it, with an environment of the test's own, its
// stderr kept; for what only the whole process shows (its signals, its exit, its lines).
#pragma once

#include <chrono>
#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

struct TProgramRun {
    int status = -1; // exit code; -1 when ended by a signal or killed after the time limit
    int signal = 0;  // the signal that ended it, 0 when it exited
    std::string stdoutText;
    std::string stderrText;
};

struct TProgramStart {
    std::vector<std::string> environment;
    std::vector<std::string> before;    // a command the program runs under ("prlimit", "--fsize=0")
    std::vector<std::string> arguments; // the program's own
    std::string stdoutPath;             // a file for the standard output (/dev/full); "": kept
    // When set, SIGTERM after this long (the program ends as on a log-out); else it must end itself.
    std::optional<std::chrono::milliseconds> endAfter;
    std::chrono::seconds limit{20}; // SIGKILL after this long
};

inline std::string BuiltProgram() { return std::string(LV_BINARY_DIR) + "/bin/lorvanta"; }

// Whatever the pipe holds now.
inline void ReadAvailable(int fd, std::string& into)
{
    char chunk[4096];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;)
        into.append(chunk, static_cast<std::size_t>(n));
}

// Everything until the writing end is closed.
inline void ReadAvailableUntilClosed(int fd, std::string& into)
{
    char chunk[4096];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) != 0;) {
        if (n > 0)
            into.append(chunk, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
}

inline TProgramRun RunBuiltProgram(const TProgramStart& start)
{
    // Pipes, not files: a file-size limit of the program's would cut a file.
    int errors[2];
    int output[2];
    if (pipe2(errors, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    fcntl(errors[0], F_SETFL, O_NONBLOCK);
    fcntl(output[0], F_SETFL, O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    if (start.stdoutPath.empty())
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, start.stdoutPath.c_str(), O_WRONLY, 0);
    std::vector<std::string> arguments = start.before;
    arguments.push_back(BuiltProgram());
    arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : start.environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    TProgramRun run;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(errors[1]);
    close(output[1]);
    if (spawned != 0) {
        close(errors[0]);
        close(output[0]);
        ADD_FAILURE() << "cannot start " << argv[0];
        return run;
    }
    int status = 0;
    const auto begun = std::chrono::steady_clock::now();
    bool asked = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now - begun > start.limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        if (start.endAfter && !asked && now - begun > *start.endAfter) {
            kill(pid, SIGTERM);
            asked = true;
        }
        ReadAvailable(errors[0], run.stderrText);
        ReadAvailable(output[0], run.stdoutText);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    ReadAvailable(errors[0], run.stderrText);
    ReadAvailable(output[0], run.stdoutText);
    close(errors[0]);
    close(output[0]);
    return run;
}
