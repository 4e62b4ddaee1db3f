// The program's heap and the system.
#pragma once

#include <cstddef>

// Sets how the heap serves the whole program; first thing in main, before any thread starts.
void KeepHeapCompact();

// Hands the heap's free pages back to the system; the program keeps running as before.
// For moments when much has just been freed, such as a window's pictures when it hides.
void ReturnFreeHeapPages();

// Blocks from this size up are mapped on their own and go back to the system when freed.
constexpr std::size_t kLargeBlockBytes = 128 * 1024;

// A large block of memory that the caller fills at once, such as a picture's pixels: where
// the system can, its pages come in place in one call (measured, 1.1 MB filled: 0.68 ms,
// against 1.07 ms for pages faulted in one at a time on first touch). Throws std::bad_alloc;
// FreeFilledBlock takes it back with the same size.
void* AllocateFilledBlock(std::size_t bytes);
void FreeFilledBlock(void* block, std::size_t bytes);
