/*
 * Tests a name against explicit ASCII ranges, so the locale has no say; an empty name, "." and
 * ".." fail before the loop.
 */
#include "platform/os/instancename.h"

bool IsPlainInstanceName(const std::string& name)
{
    constexpr std::size_t longestName = 64;
    if (name.empty() || name.size() > longestName || name.front() == '.')
        return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
                     || c == '.';
        if (!plain)
            return false;
    }
    return true;
}
