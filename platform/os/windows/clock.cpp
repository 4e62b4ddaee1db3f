/*
 * Converts a time to local calendar fields; a failed conversion gives an all-zero tm.
 */
#include "platform/os/clock.h"

std::tm LocalTime(std::time_t t)
{
    std::tm local{};
    if (localtime_s(&local, &t) != 0)
        return std::tm{};
    return local;
}
