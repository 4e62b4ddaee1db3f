// A second start of the program, as the main block begins it: "hold MARKER" takes the lock,
// then creates the file MARKER and waits to be killed; "start" claims and reports by its exit
// code whether it was the first (1) or signalled a running instance and ended without a
// window (0).
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "shell/lorvanta.h"

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "hold") == 0) {
        TProgram holder;
        if (!holder.Claim())
            return 2;
        std::fclose(std::fopen(argv[2], "w"));
        for (;;)
            pause();
    }
    TProgram program;
    return program.Claim() ? 1 : 0;
}
