/* One card-image library; built once per card size (VORT_WIDTH x VORT_HEIGHT), with the
 * pictures of that size linked in packed as vort_packed (cardsets/unpack.h: VORT_PICTURES
 * pictures in the order of cardindex.h, each VORT_HEIGHT rows of VORT_WIDTH B, G, R triples).
 * Packed, the library's pages are a fraction of the raw pictures; each picture handed out is
 * unpacked into the caller's copy, which it gets anyway. */
#include "cardsets/holkarte.h"

#include <stdlib.h>
#include <string.h>

#include "cardsets/cardindex.h"
#include "cardsets/unpack.h"

#define VORT_ROW_BYTES (VORT_WIDTH * 3)
#define VORT_PIXELS ((size_t)VORT_WIDTH * VORT_HEIGHT)

extern const uint8_t vort_packed[];

static void HOLKARTE_CALL vort_release(HolkarteBitmap* picture) { free(picture); }

static int vort_index(const char16_t* code)
{
    if (code == NULL || code[0] == 0 || code[1] == 0 || code[2] != 0)
        return -1;
    return vort_code_index(code[0], code[1]);
}

static size_t vort_offset(int index)
{
    const uint8_t* at = vort_packed + 4 * (size_t)index;
    return (size_t)at[0] | (size_t)at[1] << 8 | (size_t)at[2] << 16 | (size_t)at[3] << 24;
}

HOLKARTE_EXPORT HolkarteBitmap* HOLKARTE_CALL holkarte(const char16_t* code)
{
    int index = vort_index(code);
    if (index < 0)
        return NULL;
    /* One block for header and pixels, so one free gives everything back. */
    HolkarteBitmap* picture = malloc(sizeof *picture + 3 * VORT_PIXELS);
    if (picture == NULL)
        return NULL;
    uint8_t* pixels = (uint8_t*)(picture + 1);
    const size_t from = vort_offset(index);
    if (!vort_unpack(vort_packed + from, vort_offset(index + 1) - from, pixels, VORT_PIXELS)) {
        free(picture);
        return NULL;
    }
    picture->width = VORT_WIDTH;
    picture->height = VORT_HEIGHT;
    picture->stride = VORT_ROW_BYTES;
    picture->pixels = pixels;
    picture->release = vort_release;
    return picture;
}
