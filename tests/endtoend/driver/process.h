// The programs a session starts: the game, a window manager, a compositor; each with its
// own environment and its output in a log.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// A variable's value, or nothing to take it out of the environment.
using TEnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

std::string ReadWhole(const std::string& path);

// A child process: this environment with those changes (the last of a name counts), its output
// appended to log.
pid_t Spawn(const std::vector<std::string>& command, const TEnvironmentChanges& changes, const std::string& log);

// Waits up to limit for the process to end; its exit code (128 + the signal), -1 while it runs.
int AwaitExit(pid_t pid, std::chrono::milliseconds limit);

// Kills the process unless it has ended, and reaps it.
void Stop(pid_t pid);
