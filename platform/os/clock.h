// The wall clock in the user's time zone.
#pragma once

#include <ctime>

// The broken-down local time of `t`; all zero when the system cannot convert it.
std::tm LocalTime(std::time_t t);
