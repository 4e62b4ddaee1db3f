/*
 * Turns a card code into a freshly allocated picture: the code gives an index, two neighbouring
 * offsets bound the packed bytes, and these are unpacked behind the header. vort_picture takes the
 * offsets as they are; vort_offsets_fit is the check to make beforehand on a data file. A failed
 * allocation or unpacking gives NULL and leaves nothing allocated.
 */
#include "cardsets/vortpicture.h"

#include <stdlib.h>

#include "cardsets/cardindex.h"
#include "cardsets/unpack.h"

static void HOLKARTE_CALL vort_release(HolkarteBitmap* picture) { free(picture); }

static int vort_index(const char16_t* code)
{
    /* The tests run left to right, so nothing is read past the terminator of a shorter text. */
    if (code == NULL || code[0] == 0 || code[1] == 0 || code[2] != 0)
        return -1;
    return vort_code_index(code[0], code[1]);
}

static size_t vort_offset(const uint8_t* packed, int index)
{
    const uint8_t* at = packed + 4 * (size_t)index;
    return (size_t)at[0] | (size_t)at[1] << 8 | (size_t)at[2] << 16 | (size_t)at[3] << 24;
}

int vort_offsets_fit(const uint8_t* packed, size_t size)
{
    /* 57 offsets of four bytes, so the first picture starts at byte 228. */
    const size_t table = 4 * (size_t)(VORT_PICTURES + 1);
    if (size < table || vort_offset(packed, 0) != table || vort_offset(packed, VORT_PICTURES) != size)
        return 0;
    /* With both ends fixed, offsets that never fall keep every picture inside the data and its
       size from wrapping below zero. */
    for (int i = 0; i < VORT_PICTURES; ++i)
        if (vort_offset(packed, i + 1) < vort_offset(packed, i))
            return 0;
    return 1;
}

HolkarteBitmap* vort_picture(const uint8_t* packed, int width, int height, const char16_t* code)
{
    int index = vort_index(code);
    if (index < 0)
        return NULL;
    const size_t pixelCount = (size_t)width * (size_t)height;
    /* One block for header and pixels, so one free gives everything back. */
    HolkarteBitmap* picture = malloc(sizeof *picture + 3 * pixelCount);
    if (picture == NULL)
        return NULL;
    uint8_t* pixels = (uint8_t*)(picture + 1);
    const size_t from = vort_offset(packed, index);
    if (!vort_unpack(packed + from, vort_offset(packed, index + 1) - from, pixels, pixelCount)) {
        free(picture);
        return NULL;
    }
    picture->width = width;
    picture->height = height;
    picture->stride = width * 3;
    picture->pixels = pixels;
    picture->release = vort_release;
    return picture;
}
