/* A card picture from a library's packed pictures (cardsets/unpack.h), made the way holkarte
 * hands it out: header and pixels in one block, given back with its release. */
#ifndef LORVANTA_CARDSETS_VORTPICTURE_H
#define LORVANTA_CARDSETS_VORTPICTURE_H

#include <stddef.h>
#include <stdint.h>

#include "cardsets/holkarte.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The picture of code from packed (VORT_PICTURES pictures of width x height); NULL for a
 * code that is no card's or a picture that does not unpack. */
HolkarteBitmap* vort_picture(const uint8_t* packed, int width, int height, const char16_t* code);

/* Whether packed[0 .. size) holds the offsets of VORT_PICTURES pictures in order, the
 * first right after them and the last at the end. */
int vort_offsets_fit(const uint8_t* packed, size_t size);

#ifdef __cplusplus
}
#endif

#endif
