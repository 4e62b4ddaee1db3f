// A second start of the program, as the main block begins it: "hold" takes the lock and waits
// to be killed; "start" claims and reports by its exit code whether it was the first (1) or
// signalled a running instance and ended without a window (0).
#include <cstring>
#include <unistd.h>

#include "shell/lorvanta.h"

int main(int argc, char** argv)
{
    TProgram program;
    const bool first = program.Claim();
    if (argc > 1 && std::strcmp(argv[1], "hold") == 0) {
        if (!first)
            return 2;
        for (;;)
            pause();
    }
    return first ? 1 : 0;
}
