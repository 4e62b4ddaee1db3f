/*
 * Finds a resource by scanning the entry table in order; the first entry matching in both type and
 * name has its bytes read.
 */
#include "resources/resources.h"

#include <algorithm>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // Folds only a to z, whatever the locale; other bytes must match exactly.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // Sizes are compared first, as std::equal would otherwise read past a shorter b.
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

} // namespace

std::vector<std::uint8_t> FindResource(std::string_view type, std::string_view name)
{
    for (const TResourceEntry& entry : ResourceEntries())
        if (SameIgnoringCase(entry.Type, type) && SameIgnoringCase(entry.Name, name))
            return ReadEmbeddedBytes(entry.Offset, entry.Size);
    return {};
}
