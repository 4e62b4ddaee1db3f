// What the benchmark reads of a process from /proc.
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

// Resident memory in kB (VmRSS), -1 when it cannot be read.
long ResidentKb(pid_t pid);
// User plus system time in clock ticks, -1 when it cannot be read.
long long CpuTicks(pid_t pid);

// Starts program with the arguments given; its output goes to /dev/null. -1 on failure.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments = {});
// SIGTERM, then SIGKILL when it has not ended after two seconds.
void StopProgram(pid_t pid);
