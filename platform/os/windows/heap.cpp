#include "platform/os/heap.h"

#include <new>

// The system's heap needs no settings.
void KeepHeapCompact() {}

// The system's heap decommits what is free by itself.
void ReturnFreeHeapPages() {}

// The system commits pages on first touch, and has no call to bring them in beforehand.
void* AllocateFilledBlock(std::size_t bytes) { return ::operator new(bytes); }

void FreeFilledBlock(void* block, std::size_t /*bytes*/) { ::operator delete(block); }
