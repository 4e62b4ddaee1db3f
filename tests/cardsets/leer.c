/* A card library that loads and offers holkarte, but has no pictures to give. */
#include <stddef.h>

#include "cardsets/holkarte.h"

HOLKARTE_EXPORT HolkarteBitmap* HOLKARTE_CALL holkarte(const char16_t* code)
{
    (void)code;
    return NULL;
}
