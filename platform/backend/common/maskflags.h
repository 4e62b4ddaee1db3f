// The platform's flags for the bits a window system sets in a mask (buttons held, modifiers).
#pragma once

#include <initializer_list>

struct TMaskFlag {
    unsigned long long Mask;
    unsigned Flag;
};

// The flags whose bits are set in mask.
inline unsigned FlagsOfMask(unsigned long long mask, std::initializer_list<TMaskFlag> table)
{
    unsigned flags = 0;
    for (const TMaskFlag& entry : table) {
        if ((mask & entry.Mask) != 0) {
            flags |= entry.Flag;
        }
    }
    return flags;
}
