#include "platform/os/heap.h"

#include <malloc.h>
#include <new>
#include <sys/mman.h>

void KeepHeapCompact()
{
    // One heap for all threads: what fontconfig keeps for the program's life would otherwise
    // start a heap of its thread's own beside the main one.
    mallopt(M_ARENA_MAX, 1);
    // Measured: glibc raises its mmap threshold to the largest block freed so far (a sound,
    // the splash's pictures), after which window-sized pictures come from the heap and their
    // pages stay resident once freed (about 2 MB of the idle game). A fixed threshold, the
    // default value, keeps large blocks mapped on their own and hands them back when freed.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
}

// glibc returns free pages itself only at the top of the heap; what start-up freed below
// live blocks would stay resident.
void ReturnFreeHeapPages() { malloc_trim(0); }

void* AllocateFilledBlock(std::size_t bytes)
{
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED) {
        throw std::bad_alloc();
    }
    return block;
}

void FreeFilledBlock(void* block, std::size_t bytes) { munmap(block, bytes); }
