#include <cstring>

#include "resources/resources.h"

// The block of embedded resources in the program's image (resgen's embedded.cpp).
extern "C" const std::uint8_t lv_resources[];

std::vector<std::uint8_t> ReadEmbeddedBytes(std::size_t offset, std::size_t size)
{
    return std::vector<std::uint8_t>(lv_resources + offset, lv_resources + offset + size);
}
