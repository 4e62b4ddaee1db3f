/*
 * Starts child processes and follows them to their end. Spawn builds the child's environment and
 * arguments, forks, and returns the pid (-1 if the fork failed), which AwaitExit polls and Stop
 * ends by force. The exit status can be collected once: whichever call reaps the child takes it.
 */
#include "tests/endtoend/driver/process.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything is made before the fork: the driver has threads, so the child may only call what
// is safe after it until exec.
pid_t Spawn(const std::vector<std::string>& command, const TEnvironmentChanges& changes, const std::string& log)
{
    std::vector<std::string> entries;
    for (char** at = environ; *at != nullptr; ++at) {
        const std::string entry = *at;
        // The "=" keeps a change of HOME from also dropping HOMEPATH=x.
        const auto named = [&](const auto& e) { return entry.starts_with(e.first + "="); };
        if (std::none_of(changes.begin(), changes.end(), named))
            entries.push_back(entry);
    }
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        const auto again = [&](const auto& later) { return later.first == change->first; };
        // With A=1 then A=2, the first is skipped because a later A exists; a last change without
        // a value adds nothing.
        if (change->second && std::none_of(change + 1, changes.end(), again))
            entries.push_back(change->first + "=" + *change->second);
    }
    std::vector<char*> envp;
    // These pointers reach into the strings, so entries must not grow from here on.
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execvpe(argv[0], argv.data(), envp.data());
        // Reached only when exec failed; AwaitExit then reports 127. _exit leaves the parent's
        // copied buffers and exit handlers alone.
        _exit(127);
    }
    if (out >= 0)
        close(out);
    return pid;
}

int AwaitExit(pid_t pid, std::chrono::milliseconds limit)
{
    using namespace std::chrono_literals;
    const auto until = std::chrono::steady_clock::now() + limit;
    // The test comes last so that a limit of 0, as Stop passes, still checks the child once.
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < until);
    return -1;
}

void Stop(pid_t pid)
{
    using namespace std::chrono_literals;
    if (pid > 0 && AwaitExit(pid, 0ms) == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}
