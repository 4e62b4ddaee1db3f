#include "cardsets/vortdata.h"

#include <string.h>

#include "cardsets/holkarte.h"
#include "cardsets/vortpicture.h"

/* No card of any set comes near this; a larger one is a broken file's. */
enum { VORT_DATA_LARGEST_SIDE = 4096 };

struct vort_data {
    const uint8_t* packed;
    int width;
    int height;
};

static struct vort_data vort_slots[VORT_DATA_SLOTS];

static uint32_t vort_u32(const uint8_t* at)
{
    return (uint32_t)at[0] | (uint32_t)at[1] << 8 | (uint32_t)at[2] << 16 | (uint32_t)at[3] << 24;
}

/* holkarte is a plain function: one per slot, each answering from its slot's bytes. */
#define VORT_SLOT(n)                                                                               \
    static HolkarteBitmap* HOLKARTE_CALL vort_holkarte_##n(const char16_t* code)                  \
    {                                                                                              \
        const struct vort_data* d = &vort_slots[n];                                                \
        return d->packed != NULL ? vort_picture(d->packed, d->width, d->height, code) : NULL;      \
    }
VORT_SLOT(0)
VORT_SLOT(1)
VORT_SLOT(2)
VORT_SLOT(3)

static const THolkarte vort_slot_functions[VORT_DATA_SLOTS] = {vort_holkarte_0, vort_holkarte_1, vort_holkarte_2,
                                                              vort_holkarte_3};

void* vort_data_holkarte(const uint8_t* data, size_t size, int slot)
{
    if (slot < 0 || slot >= VORT_DATA_SLOTS || data == NULL || size < VORT_DATA_HEADER
        || memcmp(data, "LVKARTE1", 8) != 0)
        return NULL;
    const uint32_t width = vort_u32(data + 8);
    const uint32_t height = vort_u32(data + 12);
    if (width == 0 || width > VORT_DATA_LARGEST_SIDE || height == 0 || height > VORT_DATA_LARGEST_SIDE
        || !vort_offsets_fit(data + VORT_DATA_HEADER, size - VORT_DATA_HEADER))
        return NULL;
    vort_slots[slot].packed = data + VORT_DATA_HEADER;
    vort_slots[slot].width = (int)width;
    vort_slots[slot].height = (int)height;
    /* A function's address as the data pointer the module layer hands out. */
    void* address;
    _Static_assert(sizeof address == sizeof vort_slot_functions[slot], "function and data pointers differ");
    memcpy(&address, &vort_slot_functions[slot], sizeof address);
    return address;
}
