// Reading a part of a file at an offset, whatever the number of reads it takes.
#pragma once

#include <cstddef>
#include <cstdint>

#include <sys/types.h>
#include <unistd.h>

// Reads up to size bytes at offset into buffer; the count read, short only at the file's end
// or on an error.
inline std::size_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset)
{
    auto* to = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, to + done, size - done, offset + static_cast<off_t>(done));
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}
