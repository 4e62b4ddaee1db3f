// bench_killwrite N FOLDER: N times, a child process makes the program's end-of-run settings
// write over a file of other values, and is killed at a random moment of that write (the
// moment drawn from the write's measured length). Each time the file and its folder are
// judged: intact (all five keys old, or all five new, the other lines kept), mixed (some
// keys old, some new), broken (anything else), and stray files beside it, right after the
// kill and after the next start's clean-up. Prints the counts and the figures of the write.
//
// bench_killwrite --write FILE READYFD: the child: says it is ready, then writes.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/atomicfile.h"
#include "shell/settings.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const TSettings kOld{1, 0, 0, true, false};
const TSettings kNew{3, 2, 2, false, true};
const std::string kOldText = "; mine\r\n[setup]\r\nkahi=1\r\nhigf=0\r\nweka=0\r\nton=1\r\nein=0\r\n[other]\r\nx=1\r\n";

int WriteAsChild(const std::string& file, int readyFd)
{
    const char ready = 1;
    if (write(readyFd, &ready, 1) != 1)
        return 2;
    close(readyFd);
    return WriteSettings(file, kNew) ? 0 : 1;
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TVerdict {
    bool intact = false, mixed = false, isNew = false;
};

// Which keys carry which values: all old or all new (with the other lines kept) is intact.
TVerdict Judge(const std::string& file)
{
    const std::string text = ReadWhole(file);
    const TSettings s = ReadSettings(file);
    const int fresh = (s.kahi == kNew.kahi) + (s.higf == kNew.higf) + (s.welche == kNew.welche) + (s.ton == kNew.ton)
                      + (s.doch == kNew.doch);
    const int stale = (s.kahi == kOld.kahi) + (s.higf == kOld.higf) + (s.welche == kOld.welche) + (s.ton == kOld.ton)
                      + (s.doch == kOld.doch);
    const bool kept = text.starts_with("; mine\r\n[setup]\r\n") && text.find("[other]\r\nx=1\r\n") != std::string::npos;
    TVerdict v;
    v.isNew = fresh == 5;
    v.intact = kept && (fresh == 5 || stale == 5);
    v.mixed = kept && !v.intact && fresh + stale == 5;
    return v;
}

int Strays(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename() != "lvt.ini";
    return count;
}

// Starts the child and answers its pid once it is about to write (-1 on failure).
pid_t StartWriter(const std::string& self, const std::string& file)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const std::string fd = std::to_string(pipeFds[1]);
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--write"), const_cast<char*>(file.c_str()),
                    const_cast<char*>(fd.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ) != 0)
        pid = -1;
    close(pipeFds[1]);
    char ready = 0;
    if (pid > 0 && read(pipeFds[0], &ready, 1) != 1)
        pid = -1;
    close(pipeFds[0]);
    return pid;
}

double Microseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--write")
        return WriteAsChild(argv[2], std::atoi(argv[3]));
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_killwrite N FOLDER\n");
        return 2;
    }
    const int trials = std::atoi(argv[1]);
    const fs::path folder = argv[2];
    const std::string file = (folder / "lvt.ini").string();
    const std::string self = fs::canonical("/proc/self/exe").string();

    // The length of a whole write, from ready to exit, measured without kills.
    std::vector<double> lengths;
    for (int i = 0; i < 20; ++i) {
        std::ofstream(file, std::ios::binary) << kOldText;
        const pid_t pid = StartWriter(self, file);
        if (pid < 0)
            return 1;
        const auto start = std::chrono::steady_clock::now();
        waitpid(pid, nullptr, 0);
        lengths.push_back(Microseconds(std::chrono::steady_clock::now() - start));
    }
    std::sort(lengths.begin(), lengths.end());
    const double median = lengths[lengths.size() / 2];

    std::mt19937 random(20261222);
    std::uniform_real_distribution<double> moment(0.0, median);
    int intact = 0, fresh = 0, mixed = 0, broken = 0, killedWriting = 0, strayAfterKill = 0, strayAfterStart = 0;
    for (int i = 0; i < trials; ++i) {
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
        std::ofstream(file, std::ios::binary) << kOldText;
        const pid_t pid = StartWriter(self, file);
        if (pid < 0)
            return 1;
        const auto until = std::chrono::steady_clock::now()
                           + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double, std::micro>(moment(random)));
        while (std::chrono::steady_clock::now() < until) {
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        killedWriting += WIFSIGNALED(status);

        const TVerdict v = Judge(file);
        intact += v.intact;
        fresh += v.intact && v.isNew;
        mixed += v.mixed;
        broken += !v.intact && !v.mixed;
        strayAfterKill += Strays(folder) > 0;
        RemoveStaleTemporaries(file); // what the next start does first
        strayAfterStart += Strays(folder) > 0;
    }
    std::printf("write: median %.0f us from ready to exit (20 runs, min %.0f, max %.0f)\n", median, lengths.front(),
                lengths.back());
    std::printf("kills: %d, %d of them during the write\n", trials, killedWriting);
    std::printf("intact %d (%d new, %d old), mixed %d, broken %d\n", intact, fresh, intact - fresh, mixed, broken);
    std::printf("stray files after the kill: %d; after the next start: %d\n", strayAfterKill, strayAfterStart);
    return 0;
}
