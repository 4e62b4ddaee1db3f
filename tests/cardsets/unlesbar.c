/* A card library of set 2 (71 x 96 cards) whose pictures have the right size but whose rows
 * lie at an address where nothing is: reading them crashes the reader. */
#include <stdint.h>
#include <stdlib.h>

#include "cardsets/holkarte.h"

static void HOLKARTE_CALL freigeben(HolkarteBitmap* picture) { free(picture); }

HOLKARTE_EXPORT HolkarteBitmap* HOLKARTE_CALL holkarte(const char16_t* code)
{
    (void)code;
    HolkarteBitmap* picture = malloc(sizeof *picture);
    if (picture == NULL)
        return NULL;
    picture->width = 71;
    picture->height = 96;
    picture->stride = 71 * 3;
    picture->pixels = (const uint8_t*)(uintptr_t)0x10;
    picture->release = freigeben;
    return picture;
}
