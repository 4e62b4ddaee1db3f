// The platform's flag of a held mouse button.
#pragma once

#include "platform/backend/backend.h"

constexpr TShiftState ButtonShiftFlag(TMouseButton button)
{
    switch (button) {
    case TMouseButton::mbRight: return ssRight;
    case TMouseButton::mbMiddle: return ssMiddle;
    default: return ssLeft;
    }
}
