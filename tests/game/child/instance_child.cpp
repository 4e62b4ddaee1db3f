// A second start of the program, as the main block begins it: "hold" takes the lock and waits
// to be killed; "start" claims and reports by its exit code whether it was the first (1) or
// signalled a running instance and ended without a window (0).
#include <cstring>
#include <unistd.h>

#include "shell/lorvanta.h"

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "hold") == 0) {
        // The test probes the lock meanwhile; keep trying until this process holds it.
        for (;;) {
            TProgram holder;
            if (holder.Claim()) {
                for (;;)
                    pause();
            }
            usleep(5000);
        }
    }
    TProgram program;
    return program.Claim() ? 1 : 0;
}
