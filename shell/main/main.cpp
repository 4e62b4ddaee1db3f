// The program's entry: the main block on the backend for players.
#include "platform/backend/sdl/sdlbackend.h"
#include "shell/lorvanta.h"

int main()
{
    return Lorvanta(CreateSDLBackend());
}
