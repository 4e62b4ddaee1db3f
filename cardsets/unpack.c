#include "cardsets/unpack.h"

#include <string.h>

int vort_unpack(const uint8_t* packed, size_t size, uint8_t* out, size_t pixels)
{
    const uint8_t* in = packed;
    const uint8_t* end = packed + size;
    size_t done = 0;
    while (in < end) {
        const unsigned c = *in++;
        if (c < 128) {
            const size_t count = c + 1;
            if (count > pixels - done || (size_t)(end - in) < 3 * count)
                return 0;
            memcpy(out + 3 * done, in, 3 * count);
            in += 3 * count;
            done += count;
        } else {
            const size_t count = c - 127;
            if (count > pixels - done || end - in < 2)
                return 0;
            const size_t distance = (size_t)in[0] | (size_t)in[1] << 8;
            in += 2;
            if (distance == 0 || distance > done)
                return 0;
            /* A distance below the count repeats a pattern: the part written so far from
             * `from` on is whole periods of it, so each copy may take all of it, doubling. */
            uint8_t* to = out + 3 * done;
            const uint8_t* from = to - 3 * distance;
            size_t left = 3 * count;
            while (left > 0) {
                const size_t whole = (size_t)(to - from);
                const size_t chunk = left < whole ? left : whole;
                memcpy(to, from, chunk);
                to += chunk;
                left -= chunk;
            }
            done += count;
        }
    }
    return done == pixels;
}
