/* A card library whose holkarte crashes the process that asks it. */
#include <signal.h>
#include <stddef.h>

#include "cardsets/holkarte.h"

HOLKARTE_EXPORT HolkarteBitmap* HOLKARTE_CALL holkarte(const char16_t* code)
{
    (void)code;
    raise(SIGSEGV);
    return NULL;
}
