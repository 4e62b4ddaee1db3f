/* One card-image library; built once per card size (VORT_WIDTH x VORT_HEIGHT), with the
 * pictures of that size linked in packed as vort_packed (cardsets/unpack.h: VORT_PICTURES
 * pictures in the order of cardindex.h, each VORT_HEIGHT rows of VORT_WIDTH B, G, R triples).
 * Packed, the library's pages are a fraction of the raw pictures; each picture handed out is
 * unpacked into the caller's copy, which it gets anyway. */
#include "cardsets/holkarte.h"
#include "cardsets/vortpicture.h"

extern const uint8_t vort_packed[];

HOLKARTE_EXPORT HolkarteBitmap* HOLKARTE_CALL holkarte(const char16_t* code)
{
    return vort_picture(vort_packed, VORT_WIDTH, VORT_HEIGHT, code);
}
