/* A card library whose constructor ends the process that loads it. */
#include <stdlib.h>

#include "cardsets/holkarte.h"

__attribute__((constructor)) static void beimLaden(void) { abort(); }

HOLKARTE_EXPORT HolkarteBitmap* HOLKARTE_CALL holkarte(const char16_t* code)
{
    (void)code;
    return NULL;
}
