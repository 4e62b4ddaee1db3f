// The program's entry: the main block on the backend for players.
#include <cstdio>
#include <exception>

#include "platform/backend/systembackend.h"
#include "platform/os/module.h"
#include "shell/lorvanta.h"

namespace {

// The table of the largest card set (71 x 96 cards): the scale must let it fit the screen.
constexpr TSize largestWindow{698, 775};

} // namespace

int main()
{
    RestrictModuleSearch();
    // The backend comes first: without a display there is nothing to run, and the
    // single-instance lock must not be taken by a program nobody can see.
    std::unique_ptr<TBackend> backend;
    try {
        backend = CreateSystemBackend(largestWindow);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lorvanta: %s\n", e.what());
        return 1;
    }
    return Lorvanta(std::move(backend));
}
