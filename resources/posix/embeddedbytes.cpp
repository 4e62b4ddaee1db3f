// The embedded resources lie in a section of their own (.lv_resources, see
// platform/os/embedsection.h); they are read from the program's file, so that their pages in
// memory are never touched, and from memory only where the file cannot be read.
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "platform/os/posix/readat.h"
#include "resources/resources.h"

// The block of embedded resources in the program's image (resgen's embedded.cpp).
extern "C" const std::uint8_t lv_resources[];

namespace {

constexpr std::string_view kSectionName = ".lv_resources";

// The program's file, open for the program's life, and where the section lies in it.
struct TOwnFile {
    int Fd = -1;
    off_t SectionStart = 0;
    std::size_t SectionSize = 0;
};

bool ReadWhole(int fd, void* buffer, std::size_t size, off_t offset)
{
    return ReadAt(fd, buffer, size, offset) == size;
}

// Finds the section by name in the file's section headers; false when it is not there.
bool FindSection(int fd, TOwnFile& file)
{
    ElfW(Ehdr) header{};
    if (!ReadWhole(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_shentsize != sizeof(ElfW(Shdr)) || header.e_shstrndx >= header.e_shnum)
        return false;
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    if (!ReadWhole(fd, sections.data(), sections.size() * sizeof(ElfW(Shdr)), static_cast<off_t>(header.e_shoff)))
        return false;
    const ElfW(Shdr)& names = sections[header.e_shstrndx];
    std::vector<char> nameBytes(names.sh_size + 1, '\0');
    if (!ReadWhole(fd, nameBytes.data(), names.sh_size, static_cast<off_t>(names.sh_offset)))
        return false;
    for (const ElfW(Shdr)& section : sections) {
        if (section.sh_name >= names.sh_size || section.sh_type != SHT_PROGBITS)
            continue;
        if (std::string_view(nameBytes.data() + section.sh_name) == kSectionName) {
            file.SectionStart = static_cast<off_t>(section.sh_offset);
            file.SectionSize = section.sh_size;
            return true;
        }
    }
    return false;
}

TOwnFile OpenOwnFile()
{
    TOwnFile file;
    const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return file;
    if (FindSection(fd, file))
        file.Fd = fd;
    else
        close(fd);
    return file;
}

const TOwnFile& OwnFile()
{
    static const TOwnFile file = OpenOwnFile();
    return file;
}

std::size_t EmbeddedSize()
{
    const std::span<const TResourceEntry> entries = ResourceEntries();
    return entries.empty() ? 0 : entries.back().Offset + entries.back().Size;
}

} // namespace

std::vector<std::uint8_t> ReadEmbeddedBytes(std::size_t offset, std::size_t size)
{
    const std::size_t total = EmbeddedSize();
    if (size == 0 || offset > total || size > total - offset)
        return {};
    std::vector<std::uint8_t> bytes(size);
    const TOwnFile& file = OwnFile();
    if (file.Fd >= 0 && file.SectionSize == total
        && ReadWhole(file.Fd, bytes.data(), size, file.SectionStart + static_cast<off_t>(offset)))
        return bytes;
    // No /proc, or the file's section table rewritten: the copy in memory is the same.
    std::memcpy(bytes.data(), lv_resources + offset, size);
    return bytes;
}
