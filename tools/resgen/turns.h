// Angles for cairo arcs and phases of oscillators.
#pragma once

constexpr double kPi = 3.14159265358979323846;
constexpr double kQuarterTurn = kPi / 2;
constexpr double kFullTurn = 2 * kPi;
