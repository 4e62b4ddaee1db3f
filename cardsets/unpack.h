/* The packed form of a card picture, as the generator writes it and a library unpacks it.
 *
 * A picture is a run of B, G, R pixels, row after row. Packed, it is a sequence of steps,
 * each starting with one byte c:
 *   c < 128:  the next c + 1 pixels follow as they are (3 bytes each);
 *   c >= 128: the next c - 127 pixels repeat, one by one, the pixel d places back, d being
 *             the two bytes that follow (low byte first, 1 <= d <= the pixels so far).
 * A distance of 1 repeats one pixel, the row's width copies the row above; a distance smaller
 * than the count repeats a pattern.
 *
 * A library's pictures: VORT_PICTURES + 1 offsets of four bytes each (low byte first) from
 * the start of the data, then the packed pictures; picture i lies from offset i to offset
 * i + 1. */
#ifndef LORVANTA_CARDSETS_UNPACK_H
#define LORVANTA_CARDSETS_UNPACK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { VORT_LITERAL_MAX = 128, VORT_REPEAT_MAX = 128, VORT_DISTANCE_MAX = 65535 };

/* Fills out with exactly `pixels` pixels from packed[0 .. size); 0 when the steps do not
 * give exactly that many or reach outside what is written. */
int vort_unpack(const uint8_t* packed, size_t size, uint8_t* out, size_t pixels);

#ifdef __cplusplus
}
#endif

#endif
