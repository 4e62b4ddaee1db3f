// Where the embedded resources live on Linux: in a section of their own, which strip tools
// keep, starting on a page of its own, read from the program's file.
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "resources/resources.h"

namespace {

// Finds the embedded resources twice, once through the program's own reading functions and once by
// parsing the running test's ELF file, and checks that the two agree. OwnFile loads the whole
// executable and At lays ELF structures over those bytes. The first test goes from the file header
// to the section table and from there to the section names. The second needs no ELF: it takes the
// end of the last resource entry as the end of all data and probes ranges around it.
std::vector<char> OwnFile()
{
    std::ifstream file("/proc/self/exe", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The result points into the vector, so the vector must outlive it, and the offset must leave room
// for a whole T.
template <class T> const T* At(const std::vector<char>& file, std::size_t offset)
{
    return reinterpret_cast<const T*>(file.data() + offset);
}

TEST(EmbeddedBytes, LieInAnAllocatedSectionOfTheirOwnStartingOnAPage)
{
    const std::vector<char> file = OwnFile();
    ASSERT_GT(file.size(), sizeof(ElfW(Ehdr)));
    const auto* header = At<ElfW(Ehdr)>(file, 0);
    const auto* sections = At<ElfW(Shdr)>(file, header->e_shoff);
    // e_shstrndx is the index of the section that holds all section names; each sh_name is an
    // offset into it.
    const char* names = file.data() + sections[header->e_shstrndx].sh_offset;
    const ElfW(Shdr)* resources = nullptr;
    for (int i = 0; i < header->e_shnum; ++i)
        if (std::string_view(names + sections[i].sh_name) == ".lv_resources")
            resources = &sections[i];
    ASSERT_NE(resources, nullptr);
    EXPECT_NE(resources->sh_flags & SHF_ALLOC, 0u) << "strip tools drop sections that are not allocated";
    EXPECT_EQ(resources->sh_addr % 4096, 0u) << "no page shared with what the program reads in memory";
    const TResourceEntry& last = ResourceEntries().back();
    // Holds only if the last entry in the table also lies last in the section, with nothing after
    // it.
    EXPECT_EQ(resources->sh_size, last.Offset + last.Size);
    ASSERT_LE(resources->sh_offset + resources->sh_size, file.size());
    // The bytes the program reads are the section's bytes in the file.
    const std::vector<std::uint8_t> first = ReadEmbeddedBytes(0, 64);
    ASSERT_EQ(first.size(), 64u);
    EXPECT_EQ(std::memcmp(first.data(), file.data() + resources->sh_offset, 64), 0);
}

TEST(EmbeddedBytes, ReadExactlyTheAskedRangeOrNothing)
{
    const TResourceEntry& last = ResourceEntries().back();
    const std::size_t end = last.Offset + last.Size;
    const std::vector<std::uint8_t> all = ReadEmbeddedBytes(0, end);
    ASSERT_EQ(all.size(), end);
    EXPECT_EQ(ReadEmbeddedBytes(last.Offset, last.Size),
              std::vector<std::uint8_t>(all.begin() + static_cast<std::ptrdiff_t>(last.Offset), all.end()));
    // Zero bytes at the very end are a valid range, yet the result equals that of a refused one.
    EXPECT_EQ(ReadEmbeddedBytes(end, 0), std::vector<std::uint8_t>{});
    EXPECT_TRUE(ReadEmbeddedBytes(end - 1, 2).empty()) << "past the end";
    EXPECT_TRUE(ReadEmbeddedBytes(end + 1, 0).empty()) << "starts past the end";
    // 1 plus the largest size_t is 0, so comparing only the sum with the end would let this range
    // through.
    EXPECT_TRUE(ReadEmbeddedBytes(1, static_cast<std::size_t>(-1)).empty()) << "a size that wraps around";
}

} // namespace
