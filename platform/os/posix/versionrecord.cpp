/*
 * Reads the version out of an ELF file by parsing its bytes, without loading or running it.
 * GetVersion opens the file, finds the section by name through the section header table and the
 * section of names, then checks the record's signature and formats two numbers. Offsets and sizes
 * found in the file pass through TBoundedFile, which refuses ranges outside it, so a damaged or
 * cut file ends in an empty string. Fields are put together byte by byte, so the host's byte order
 * and alignment do not matter.
 */
#include "platform/os/versionrecord.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/posix/socketio.h"

namespace {

// Offsets in the ELF64 file header and section header.
constexpr std::size_t kFileHeaderSize = 64;
constexpr std::size_t kSectionTableOffsetAt = 0x28;
constexpr std::size_t kSectionEntrySizeAt = 0x3A;
constexpr std::size_t kSectionCountAt = 0x3C;
constexpr std::size_t kNamesSectionAt = 0x3E;
constexpr std::size_t kSectionHeaderSize = 64;
constexpr std::size_t kSectionNameAt = 0x00;
constexpr std::size_t kSectionTypeAt = 0x04;
constexpr std::size_t kSectionOffsetAt = 0x18;
constexpr std::size_t kSectionSizeAt = 0x20;
constexpr std::uint32_t kSectionWithoutBytes = 8; // SHT_NOBITS
constexpr std::uint16_t kExtendedIndex = 0xFFFF;  // SHN_XINDEX: not used by our files

// Lowest byte first: the bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234. The result holds at most 8
// bytes, so count must not exceed that.
std::uint64_t LittleEndian(const std::uint8_t* bytes, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return value;
}

// Reads from a file of known size, refusing every range that does not lie inside it.
class TBoundedFile {
public:
    // The size is taken once, here. Anything but a regular file is closed again, which makes
    // Valid() false and leaves size_ at 0.
    explicit TBoundedFile(const std::string& path)
        // O_NONBLOCK: opening a FIFO must not hang; fstat then rejects it.
        : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        struct stat st {};
        if (fd_.Valid() && fstat(fd_.Get(), &st) == 0 && S_ISREG(st.st_mode))
            size_ = static_cast<std::uint64_t>(st.st_size);
        else
            fd_.Reset();
    }

    bool Valid() const { return fd_.Valid(); }

    bool Contains(std::uint64_t offset, std::uint64_t count) const
    {
        // Avoids offset + count, which could wrap around. With size_ 100, offset 90 and count 20,
        // the test is 20 <= 10 and fails; checking the offset first keeps the subtraction from
        // going below zero.
        return offset <= size_ && count <= size_ - offset;
    }

    bool Read(std::uint64_t offset, std::uint8_t* data, std::size_t count) const
    {
        if (!Contains(offset, count))
            return false;
        std::size_t done = 0;
        while (done < count) {
            ssize_t got = pread(fd_.Get(), data + done, count - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            // Zero bytes here means the file has shrunk since it was measured; failing keeps the
            // caller from using a half-filled buffer.
            if (got <= 0)
                return false;
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    TFileDescriptor fd_;
    std::uint64_t size_ = 0;
};

struct TSection {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// Here names is the index of the section that holds the section names, not an offset.
struct TSectionTable {
    std::uint64_t offset = 0;
    std::uint16_t entrySize = 0;
    std::uint16_t count = 0;
    std::uint16_t names = 0;
};

std::optional<TSectionTable> ReadSectionTable(const TBoundedFile& file)
{
    std::uint8_t header[kFileHeaderSize];
    if (!file.Read(0, header, sizeof header))
        return std::nullopt;
    // The ELF magic, then 2 for 64-bit and 1 for little-endian; the header offsets above hold only
    // for the 64-bit layout.
    constexpr std::uint8_t elf64LittleEndian[6] = {0x7F, 'E', 'L', 'F', 2, 1};
    if (std::memcmp(header, elf64LittleEndian, sizeof elf64LittleEndian) != 0)
        return std::nullopt;
    TSectionTable table;
    table.offset = LittleEndian(header + kSectionTableOffsetAt, 8);
    table.entrySize = static_cast<std::uint16_t>(LittleEndian(header + kSectionEntrySizeAt, 2));
    table.count = static_cast<std::uint16_t>(LittleEndian(header + kSectionCountAt, 2));
    table.names = static_cast<std::uint16_t>(LittleEndian(header + kNamesSectionAt, 2));
    // Entries larger than 64 bytes are accepted, because the table is stepped by entrySize. An
    // empty table fails too, since names >= 0 holds. The product is widened to 64 bits first:
    // 65535 * 65535 would overflow an int.
    if (table.entrySize < kSectionHeaderSize || table.names == kExtendedIndex || table.names >= table.count
        || !file.Contains(table.offset, std::uint64_t{table.count} * table.entrySize))
        return std::nullopt;
    return table;
}

std::optional<TSection> ReadSection(const TBoundedFile& file, const TSectionTable& table, std::uint16_t index)
{
    std::uint8_t entry[kSectionHeaderSize];
    if (!file.Read(table.offset + std::uint64_t{index} * table.entrySize, entry, sizeof entry))
        return std::nullopt;
    TSection section;
    section.name = static_cast<std::uint32_t>(LittleEndian(entry + kSectionNameAt, 4));
    section.type = static_cast<std::uint32_t>(LittleEndian(entry + kSectionTypeAt, 4));
    section.offset = LittleEndian(entry + kSectionOffsetAt, 8);
    section.size = LittleEndian(entry + kSectionSizeAt, 8);
    // A section without bytes in the file still states a size, but that describes memory, so its
    // range must not be read.
    if (section.type == kSectionWithoutBytes || !file.Contains(section.offset, section.size))
        return std::nullopt;
    return section;
}

bool IsNamed(const TBoundedFile& file, const TSection& names, const TSection& section, const char* wanted)
{
    // Comparing the zero as well makes the match exact: ".lvversion" does not match a section
    // called ".lvversion2".
    std::size_t length = std::strlen(wanted) + 1; // with its terminating zero
    if (section.name >= names.size || length > names.size - section.name)
        return false;
    std::string found(length, '\0');
    return file.Read(names.offset + section.name, reinterpret_cast<std::uint8_t*>(found.data()), length)
           && std::memcmp(found.data(), wanted, length) == 0;
}

std::optional<TSection> FindSection(const TBoundedFile& file, const char* wanted)
{
    std::optional<TSectionTable> table = ReadSectionTable(file);
    if (!table)
        return std::nullopt;
    std::optional<TSection> names = ReadSection(file, *table, table->names);
    if (!names)
        return std::nullopt;
    for (std::uint16_t i = 0; i < table->count; ++i) {
        std::optional<TSection> section = ReadSection(file, *table, i);
        // An unreadable section is skipped and does not end the search: one without file bytes,
        // such as .bss, is ordinary and may precede the wanted one.
        if (section && IsNamed(file, *names, *section, wanted))
            return section;
    }
    return std::nullopt;
}

} // namespace

std::string GetVersion(const std::string& FileName)
{
    TBoundedFile file(FileName);
    if (!file.Valid())
        return {};
    std::optional<TSection> section = FindSection(file, kVersionSection);
    std::uint8_t record[sizeof(TVersionRecord)];
    // A section longer than the record is accepted, and only its first 24 bytes are read.
    if (!section || section->size < sizeof record || !file.Read(section->offset, record, sizeof record))
        return {};
    if (LittleEndian(record + offsetof(TVersionRecord, signature), 4) != kVersionSignature)
        return {};
    // The high half is the major number: 0x00020005 gives "2.5".
    auto fileVersion = static_cast<std::uint32_t>(LittleEndian(record + offsetof(TVersionRecord, fileVersionMS), 4));
    return std::to_string(fileVersion >> 16) + "." + std::to_string(fileVersion & 0xFFFF);
}
