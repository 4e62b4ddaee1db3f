/* A card library whose holkarte never answers. */
#include <unistd.h>

#include "cardsets/holkarte.h"

HOLKARTE_EXPORT HolkarteBitmap* HOLKARTE_CALL holkarte(const char16_t* code)
{
    (void)code;
    for (;;)
        pause();
}
