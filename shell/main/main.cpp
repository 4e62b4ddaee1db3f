// The program's entry: the main block on the backend for players.
#include <cstdio>
#include <exception>
#include <optional>

#include "platform/backend/systembackend.h"
#include "platform/graphics/fontcache.h"
#include "platform/os/heap.h"
#include "platform/os/module.h"
#include "platform/os/paths.h"
#include "programversion.h"
#include "shell/cardlibrary.h"
#include "shell/commandline.h"
#include "shell/lorvanta.h"

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    if (const std::optional<int> answered = AnswerCommandLine({argv + 1, argv + argc}, LV_VERSION, stdout, stderr)) {
        return *answered;
    }
    RestrictModuleSearch();
    KeepHeapCompact();
    // Before any thread or connection: the tries fork the program.
    sinddaVorab(ProgramFolder());
    const TSystemStart systemStart;
    const TFontPreparation fonts;
    // The backend comes first: without a display there is nothing to run, and the
    // single-instance lock must not be taken by a program nobody can see.
    std::unique_ptr<TBackend> backend;
    try {
        backend = CreateSystemBackend(kLargestWindow);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lorvanta: %s\n", e.what());
        return 1;
    }
    return Lorvanta(std::move(backend));
}
