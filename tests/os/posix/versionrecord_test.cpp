/*
 * Checks GetVersion against ELF files built byte by byte in memory and against real files on disk.
 * RecordBytes makes the version record, TElf wraps it in a small ELF file, and an edit may then
 * damage that file before VersionOf writes it out and reads the version back. The edits address
 * fields through TElf's offsets and Entry, so the malformed cases rest on the layout its
 * constructor makes. A file without a usable record must give an empty string.
 */
#include "platform/os/versionrecord.h"

#include <cstring>
#include <functional>

#include "tests/os/scratch.h"
#include "programversion.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

// Writes the low size bytes of value, lowest first, on a host of either byte order: 0x0102 in two
// bytes becomes 02 01. A field past the end grows the buffer with zeros. size must not exceed 8,
// the width of value.
void PutLE(TBytes& bytes, std::size_t at, std::uint64_t value, std::size_t size)
{
    if (bytes.size() < at + size)
        bytes.resize(at + size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TBytes RecordBytes(std::uint32_t signature, std::uint16_t major, std::uint16_t minor)
{
    TBytes bytes;
    // Six words, 24 bytes in total. The fourth and fifth hold other versions, so a reader that
    // takes the wrong word returns 7.9 or 1.0 and not the expected text.
    const std::uint32_t words[] = {signature,         kVersionRecordLayout, VersionWord(major, minor),
                                   VersionWord(7, 9), VersionWord(1, 0),    0};
    for (std::size_t i = 0; i < std::size(words); ++i)
        PutLE(bytes, 4 * i, words[i], 4);
    return bytes;
}

struct TSection {
    std::string name;
    std::uint32_t type = 1; // program bits
    TBytes bytes;
};

// A 64-bit little-endian ELF file: header, section contents, names, section table last.
// Section 0 is the null section; the names table is the last section.
struct TElf {
    // Offsets from the start of the file; those on the next line count from the start of a section
    // table entry.
    static constexpr std::size_t kShoff = 0x28, kShentsize = 0x3A, kShnum = 0x3C, kShstrndx = 0x3E;
    static constexpr std::size_t kName = 0x00, kType = 0x04, kOffset = 0x18, kSize = 0x20;

    TBytes bytes;
    // Keeps the table's true place even after an edit overwrites the offset in the header.
    std::size_t tableAt = 0;

    explicit TElf(std::vector<TSection> sections)
    {
        bytes.assign(64, 0);
        const std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
        std::memcpy(bytes.data(), ident, sizeof ident);
        PutLE(bytes, 0x10, 2, 2);  // executable
        PutLE(bytes, 0x12, 62, 2); // x86-64
        PutLE(bytes, 0x34, 64, 2); // header size

        std::string names(1, '\0');
        std::vector<std::pair<std::size_t, std::size_t>> placed; // offset, name offset
        // Added before the names are collected, so the table holds its own name too; its contents
        // are filled in below, before the loop that places them.
        sections.push_back({".shstrtab", 3, {}});
        for (const TSection& s : sections)
            names += s.name + '\0';
        sections.back().bytes.assign(names.begin(), names.end());
        // Offset 0 is the empty name of the null section. For WithRecord the names start at 1, 7
        // and 18.
        std::size_t nameAt = 1;
        for (const TSection& s : sections) {
            placed.emplace_back(bytes.size(), nameAt);
            nameAt += s.name.size() + 1;
            bytes.insert(bytes.end(), s.bytes.begin(), s.bytes.end());
        }
        // Rounds up to a multiple of 8: WithRecord's contents end at 64 + 40 + 24 + 28 = 156, so
        // its table starts at 160.
        tableAt = (bytes.size() + 7) & ~std::size_t{7};
        bytes.resize(tableAt + 64 * (sections.size() + 1), 0);
        for (std::size_t i = 0; i < sections.size(); ++i) {
            std::size_t entry = tableAt + 64 * (i + 1);
            PutLE(bytes, entry + kName, placed[i].second, 4);
            PutLE(bytes, entry + kType, sections[i].type, 4);
            PutLE(bytes, entry + kOffset, placed[i].first, 8);
            PutLE(bytes, entry + kSize, sections[i].bytes.size(), 8);
        }
        PutLE(bytes, kShoff, tableAt, 8);
        PutLE(bytes, kShentsize, 64, 2);
        // The count takes in the null section, so the last index equals sections.size(): for
        // WithRecord the count is 4 and the names are at 3.
        PutLE(bytes, kShnum, sections.size() + 1, 2);
        PutLE(bytes, kShstrndx, sections.size(), 2);
    }

    std::size_t Entry(std::size_t section) const { return tableAt + 64 * section; }
};

// Section 1 .text, section 2 the record, section 3 the names.
TElf WithRecord(const TBytes& record = RecordBytes(kVersionSignature, 1, 3))
{
    return TElf({{".text", 1, TBytes(40, 0x90)}, {".lvversion", 1, record}});
}

class GetVersionTest : public ::testing::Test {
protected:
    std::string VersionOf(const TBytes& bytes)
    {
        WriteText(path, std::string(bytes.begin(), bytes.end()));
        return GetVersion(path);
    }

    TScratchFolder folder;
    std::string path = folder / "program";
};

TEST_F(GetVersionTest, ReadsMajorAndMinorOfTheRecord)
{
    EXPECT_EQ(VersionOf(WithRecord().bytes), "1.3");
    EXPECT_EQ(VersionOf(WithRecord(RecordBytes(kVersionSignature, 12, 65535)).bytes), "12.65535");
    TBytes longer = RecordBytes(kVersionSignature, 2, 0);
    // A record longer than 24 bytes is accepted and the surplus ignored.
    longer.resize(64, 0xEE);
    EXPECT_EQ(VersionOf(WithRecord(longer).bytes), "2.0");
}

TEST_F(GetVersionTest, MalformedFilesGiveNothing)
{
    using TEdit = std::function<void(TElf&)>;
    struct Case {
        std::string name;
        TEdit edit;
    };
    // Added to an offset this wraps round to a small number: the record at 104 would seem to end
    // at 103, inside the file. Likewise a table at huge - 63 plus its 256 bytes comes to 192.
    const std::uint64_t huge = ~std::uint64_t{0};
    const Case cases[] = {
        {"wrong signature", [](TElf& e) { e = WithRecord(RecordBytes(0xFEEF04BC, 1, 3)); }},
        {"no record section",
         [](TElf& e) {
             e = TElf({{".text", 1, TBytes(40, 0)}, {".data", 1, RecordBytes(kVersionSignature, 1, 3)}});
         }},
        {"longer name",
         [](TElf& e) {
             // A comparison of the first ten characters alone would take this for the record.
             e = TElf({{".lvversion2", 1, RecordBytes(kVersionSignature, 1, 3)}});
         }},
        {"shorter name",
         [](TElf& e) {
             // Here a comparison that stops at the end of the section's own name would match.
             e = TElf({{".lvversio", 1, RecordBytes(kVersionSignature, 1, 3)}});
         }},
        {"record too small", [](TElf& e) { PutLE(e.bytes, e.Entry(2) + TElf::kSize, 20, 8); }},
        {"record without bytes", [](TElf& e) { PutLE(e.bytes, e.Entry(2) + TElf::kType, 8, 4); }},
        {"record past the end", [](TElf& e) { PutLE(e.bytes, e.Entry(2) + TElf::kOffset, e.bytes.size() - 8, 8); }},
        {"record size wraps", [&](TElf& e) { PutLE(e.bytes, e.Entry(2) + TElf::kSize, huge, 8); }},
        {"record name past the names", [](TElf& e) { PutLE(e.bytes, e.Entry(2) + TElf::kName, 0x7FFFFFFF, 4); }},
        {"names past the end", [](TElf& e) { PutLE(e.bytes, e.Entry(3) + TElf::kOffset, 1u << 30, 8); }},
        {"names size wraps", [&](TElf& e) { PutLE(e.bytes, e.Entry(3) + TElf::kSize, huge, 8); }},
        {"table past the end", [](TElf& e) { PutLE(e.bytes, TElf::kShoff, e.bytes.size(), 8); }},
        {"table offset wraps", [&](TElf& e) { PutLE(e.bytes, TElf::kShoff, huge - 63, 8); }},
        {"too many sections", [](TElf& e) { PutLE(e.bytes, TElf::kShnum, 0xFFFF, 2); }},
        {"names index out of range", [](TElf& e) { PutLE(e.bytes, TElf::kShstrndx, 4, 2); }},
        {"extended names index", [](TElf& e) { PutLE(e.bytes, TElf::kShstrndx, 0xFFFF, 2); }},
        {"entries too small", [](TElf& e) { PutLE(e.bytes, TElf::kShentsize, 32, 2); }},
        {"no sections", [](TElf& e) { PutLE(e.bytes, TElf::kShnum, 0, 2); }},
        {"32-bit class", [](TElf& e) { e.bytes[4] = 1; }},
        {"big-endian", [](TElf& e) { e.bytes[5] = 2; }},
        {"not ELF", [](TElf& e) { e.bytes[1] = 'e'; }},
        {"cut inside the header", [](TElf& e) { e.bytes.resize(40); }},
        {"cut inside the table", [](TElf& e) { e.bytes.resize(e.Entry(3) + 10); }},
        {"empty", [](TElf& e) { e.bytes.clear(); }},
        {"garbage",
         [](TElf& e) {
             for (std::size_t i = 0; i < e.bytes.size(); ++i)
                 e.bytes[i] = static_cast<std::uint8_t>(i * 131 + 17);
         }},
    };
    for (const Case& c : cases) {
        // A fresh file each time, as the edits change it in place and must not add up.
        TElf elf = WithRecord();
        c.edit(elf);
        EXPECT_EQ(VersionOf(elf.bytes), "") << c.name;
    }
}

TEST(GetVersion, ReadsRealFiles)
{
    EXPECT_EQ(GetVersion("/proc/self/exe"), LV_VERSION_SHORT) << "the record is linked into this program";
    EXPECT_EQ(GetVersion(LV_TEST_MODULE), "") << "a real ELF file without the record";
    EXPECT_EQ(GetVersion("/nonexistent/program"), "");
    EXPECT_EQ(GetVersion(LV_BINARY_DIR), "") << "a folder";
}

} // namespace
