// The program's numbered screen cursors (0 = every control shows its own).
#pragma once

#include "platform/controls/classes.h"

inline constexpr TCursor kRedPointer = 97;    // a refused action
inline constexpr TCursor kBusyPointer = 98;   // cards are dealt, the card set is switched
inline constexpr TCursor kYellowPointer = 99; // over cards and buttons
inline constexpr TCursor kTablePointer = 100; // the table, in the background's colour
