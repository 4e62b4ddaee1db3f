// Little-endian byte output for the binary file formats the generator writes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

class TByteWriter {
public:
    void U8(unsigned value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    void U16(unsigned value)
    {
        U8(value & 0xFF);
        U8((value >> 8) & 0xFF);
    }
    void U32(std::uint32_t value)
    {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Tag(std::string_view fourcc)
    {
        for (char c : fourcc)
            U8(static_cast<unsigned char>(c));
    }
    void Append(const TBytes& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }

    // A RIFF chunk: four-character id, size, the data, a pad byte for odd sizes.
    void Chunk(std::string_view fourcc, const TBytes& data)
    {
        Tag(fourcc);
        U32(static_cast<std::uint32_t>(data.size()));
        Append(data);
        if (data.size() % 2 != 0)
            U8(0);
    }

    std::size_t Size() const { return bytes_.size(); }
    const TBytes& Bytes() const { return bytes_; }
    TBytes Take() { return std::move(bytes_); }

private:
    TBytes bytes_;
};
