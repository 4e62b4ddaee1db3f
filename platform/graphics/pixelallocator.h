// Storage for a picture's pixels, which are all written as soon as it is made: large ones
// come with their pages in place (heap.h), the rest from the heap.
#pragma once

#include <cstddef>
#include <new>

#include "platform/os/heap.h"

template <typename T> struct TPixelAllocator {
    using value_type = T;

    TPixelAllocator() = default;
    template <typename U> TPixelAllocator(const TPixelAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(bytes >= kLargeBlockBytes ? AllocateFilledBlock(bytes) : ::operator new(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kLargeBlockBytes) {
            FreeFilledBlock(p, bytes);
        } else {
            ::operator delete(p);
        }
    }
    template <typename U> bool operator==(const TPixelAllocator<U>& /*other*/) const noexcept { return true; }
};
