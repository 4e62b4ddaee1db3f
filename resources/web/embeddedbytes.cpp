// In the page the embedded resources are part of the module's memory: a lookup copies them.
#include <cstring>

#include "resources/resources.h"

// The block of embedded resources (resgen's embedded.cpp).
extern "C" const std::uint8_t lv_resources[];

std::vector<std::uint8_t> ReadEmbeddedBytes(std::size_t offset, std::size_t size)
{
    const std::span<const TResourceEntry> entries = ResourceEntries();
    const std::size_t total = entries.empty() ? 0 : entries.back().Offset + entries.back().Size;
    if (size == 0 || offset > total || size > total - offset)
        return {};
    return std::vector<std::uint8_t>(lv_resources + offset, lv_resources + offset + size);
}
