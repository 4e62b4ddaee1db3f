// The program's entry: the main block on the backend for players.
#include "platform/backend/systembackend.h"
#include "shell/lorvanta.h"

int main()
{
    return Lorvanta(CreateSystemBackend());
}
