// The page's memory is one heap that only grows; there is nothing to tune or hand back.
#include "platform/os/heap.h"

#include <cstdlib>
#include <new>

void KeepHeapCompact() {}

void ReturnFreeHeapPages() {}

void* AllocateFilledBlock(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void FreeFilledBlock(void* block, std::size_t /*bytes*/) { std::free(block); }
