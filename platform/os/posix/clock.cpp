/*
 * Breaks a time into local calendar fields, all zero if localtime_r fails.
 */
#include "platform/os/clock.h"

std::tm LocalTime(std::time_t t)
{
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return std::tm{};
    return local;
}
