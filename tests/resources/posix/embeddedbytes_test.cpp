// Where the embedded resources live on Linux: in the program's file, outside every part of it
// that is loaded into memory.
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "resources/resources.h"

namespace {

std::vector<char> OwnFile()
{
    std::ifstream file("/proc/self/exe", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

template <class T> const T* At(const std::vector<char>& file, std::size_t offset)
{
    return reinterpret_cast<const T*>(file.data() + offset);
}

TEST(EmbeddedBytes, LieInASectionThatIsNotLoaded)
{
    const std::vector<char> file = OwnFile();
    ASSERT_GT(file.size(), sizeof(ElfW(Ehdr)));
    const auto* header = At<ElfW(Ehdr)>(file, 0);
    const auto* sections = At<ElfW(Shdr)>(file, header->e_shoff);
    const char* names = file.data() + sections[header->e_shstrndx].sh_offset;
    const ElfW(Shdr)* resources = nullptr;
    for (int i = 0; i < header->e_shnum; ++i)
        if (std::string_view(names + sections[i].sh_name) == ".lv_resources")
            resources = &sections[i];
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->sh_flags & SHF_ALLOC, 0u);
    const TResourceEntry& last = ResourceEntries().back();
    EXPECT_EQ(resources->sh_size, last.Offset + last.Size);
    // No loaded segment reaches into the section's bytes.
    const auto* segments = At<ElfW(Phdr)>(file, header->e_phoff);
    for (int i = 0; i < header->e_phnum; ++i) {
        if (segments[i].p_type != PT_LOAD)
            continue;
        const bool before = segments[i].p_offset + segments[i].p_filesz <= resources->sh_offset;
        const bool after = segments[i].p_offset >= resources->sh_offset + resources->sh_size;
        EXPECT_TRUE(before || after) << "segment " << i;
    }
}

TEST(EmbeddedBytes, ReadExactlyTheAskedRangeOrNothing)
{
    const TResourceEntry& last = ResourceEntries().back();
    const std::size_t end = last.Offset + last.Size;
    const std::vector<std::uint8_t> all = ReadEmbeddedBytes(0, end);
    ASSERT_EQ(all.size(), end);
    EXPECT_EQ(ReadEmbeddedBytes(last.Offset, last.Size),
              std::vector<std::uint8_t>(all.begin() + static_cast<std::ptrdiff_t>(last.Offset), all.end()));
    EXPECT_EQ(ReadEmbeddedBytes(end, 0), std::vector<std::uint8_t>{});
    EXPECT_TRUE(ReadEmbeddedBytes(end - 1, 2).empty()) << "past the end";
    EXPECT_TRUE(ReadEmbeddedBytes(end + 1, 0).empty()) << "starts past the end";
    EXPECT_TRUE(ReadEmbeddedBytes(1, static_cast<std::size_t>(-1)).empty()) << "a size that wraps around";
}

} // namespace
