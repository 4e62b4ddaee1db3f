// The program's entry: the main block on the backend for players.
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
    return Lorvanta(CreateSystemBackend(largestWindow));
}
