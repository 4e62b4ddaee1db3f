/* One card-image library; built once per card size (VORT_WIDTH x VORT_HEIGHT), with the
 * pixel data of that size linked in as vort_pixels (VORT_PICTURES pictures in the order
 * of cardindex.h, each VORT_HEIGHT rows of VORT_WIDTH B, G, R triples). */
#include "cardsets/holkarte.h"

#include <stdlib.h>
#include <string.h>

#include "cardsets/cardindex.h"

#define VORT_ROW_BYTES (VORT_WIDTH * 3)
#define VORT_PICTURE_BYTES ((size_t)VORT_ROW_BYTES * VORT_HEIGHT)

extern const uint8_t vort_pixels[];

static void HOLKARTE_CALL vort_release(HolkarteBitmap* picture) { free(picture); }

static int vort_index(const char16_t* code)
{
    if (code == NULL || code[0] == 0 || code[1] == 0 || code[2] != 0)
        return -1;
    return vort_code_index(code[0], code[1]);
}

HOLKARTE_EXPORT HolkarteBitmap* HOLKARTE_CALL holkarte(const char16_t* code)
{
    int index = vort_index(code);
    if (index < 0)
        return NULL;
    /* One block for header and pixels, so one free gives everything back. */
    HolkarteBitmap* picture = malloc(sizeof *picture + VORT_PICTURE_BYTES);
    if (picture == NULL)
        return NULL;
    uint8_t* pixels = (uint8_t*)(picture + 1);
    memcpy(pixels, vort_pixels + (size_t)index * VORT_PICTURE_BYTES, VORT_PICTURE_BYTES);
    picture->width = VORT_WIDTH;
    picture->height = VORT_HEIGHT;
    picture->stride = VORT_ROW_BYTES;
    picture->pixels = pixels;
    picture->release = vort_release;
    return picture;
}
