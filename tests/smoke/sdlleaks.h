// Include in exactly one file of a program on the SDL backend that runs under the leak
// checker: libdbus, which SDL pulls in, keeps one buffer for the life of the process.
#pragma once

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
