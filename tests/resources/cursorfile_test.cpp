// Reading cursor and animated cursor files: the embedded busy pointer, the rate and
// sequence tables of other files, and malformed files of every kind refused cleanly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/cursorfile.h"
#include "resources/resources.h"

namespace {

using TFile = std::vector<std::uint8_t>;

// Returns a copy of its own, so that a test can damage it without touching the embedded data.
TFile Resource(const char* type, const char* name)
{
    auto bytes = FindResource(type, name);
    return {bytes.begin(), bytes.end()};
}

// Overwrites four bytes in place, lowest first: 5000 (0x1388) becomes 88 13 00 00. Nothing is
// checked, so all four bytes must already exist.
void SetU32(TFile& f, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Keeps only the low 16 bits of the value.
void SetU16(TFile& f, std::size_t at, std::uint32_t v)
{
    f[at] = static_cast<std::uint8_t>(v);
    f[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Append(TFile& f, const std::string& tag) { f.insert(f.end(), tag.begin(), tag.end()); }
void AppendU32(TFile& f, std::uint32_t v)
{
    // The file must grow first, since SetU32 only overwrites.
    f.resize(f.size() + 4);
    SetU32(f, f.size() - 4, v);
}
// The size field counts the data without the pad byte that brings an odd length to an even one: 5
// bytes of data store size 5 and take 8 + 5 + 1 = 14 in the file.
TFile Chunk(const std::string& id, const TFile& data)
{
    TFile c;
    Append(c, id);
    AppendU32(c, static_cast<std::uint32_t>(data.size()));
    c.insert(c.end(), data.begin(), data.end());
    if (data.size() % 2)
        c.push_back(0);
    return c;
}
TFile Table(const std::vector<std::uint32_t>& values)
{
    TFile t;
    for (auto v : values)
        AppendU32(t, v);
    return t;
}
// Nine values of four bytes make the 36 that the header gives as its own size. Only the frame
// count, step count and default rate vary between the tests.
TFile Anih(std::uint32_t frames, std::uint32_t steps, std::uint32_t rate)
{
    return Table({36, frames, steps, 32, 32, 32, 1, rate, 1});
}
// The "fram" tag is part of the LIST data and so counts in its size.
TFile FrameList(const std::vector<TFile>& cursors)
{
    TFile list;
    Append(list, "fram");
    for (const TFile& cursor : cursors) {
        TFile icon = Chunk("icon", cursor);
        list.insert(list.end(), icon.begin(), icon.end());
    }
    return Chunk("LIST", list);
}
// Chunks are written in the order given, which lets a test place a table before or after the
// frames.
TFile AconFile(const std::vector<TFile>& chunks)
{
    TFile body;
    Append(body, "ACON");
    for (const TFile& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body);
}

// The busy pointer's stored frames, as cursor files.
TFile BusyFrame(int index)
{
    TFile ani = Resource("RCDATA", "ANI");
    // Skips the 68 bytes before the first icon chunk, the whole chunks ahead of the wanted one and
    // its own 8-byte header. Frame 0 starts at 76, frame 1 at 68 + 4294 + 8 = 4370.
    const std::size_t at = 68 + static_cast<std::size_t>(index) * (8 + 4286) + 8;
    return {ani.begin() + static_cast<std::ptrdiff_t>(at), ani.begin() + static_cast<std::ptrdiff_t>(at + 4286)};
}

TEST(AnimatedCursor, BusyPointerHasTwelveTurningFrames)
{
    TFile ani = Resource("RCDATA", "ANI");
    auto cursor = ParseAnimatedCursor(ani);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->RateJiffies, 2);
    ASSERT_EQ(cursor->Frames.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const TCursorImage& frame = cursor->Frames[i];
        EXPECT_EQ(frame.Width, 32);
        EXPECT_EQ(frame.Height, 32);
        EXPECT_EQ(frame.HotX, 16);
        EXPECT_EQ(frame.HotY, 10);
        // Each frame must differ from its successor, and the remainder compares the last with the
        // first, so the loop has no standing step either.
        EXPECT_NE(frame.Argb, cursor->Frames[(i + 1) % 12].Argb);
    }
}

TEST(AnimatedCursor, HonoursSequenceAndRateTables)
{
    const TFile a = BusyFrame(0), b = BusyFrame(1);
    const auto imageA = ParseCursorFile(a), imageB = ParseCursorFile(b);
    ASSERT_TRUE(imageA && imageB);

    // Steps B (2 jiffies), A (4), B (2): spread to slots of 2 jiffies.
    auto timed = ParseAnimatedCursor(AconFile({Chunk("anih", Anih(2, 3, 9)), Chunk("seq ", Table({1, 0, 1})),
                                               Chunk("rate", Table({2, 4, 2})), FrameList({a, b})}));
    ASSERT_TRUE(timed);
    // The rate table wins over the 9 in the header. The steps last 2 + 4 + 2 = 8 jiffies, which
    // makes four slots of 2, with A filling two of them.
    EXPECT_EQ(timed->RateJiffies, 2);
    ASSERT_EQ(timed->Frames.size(), 4u);
    EXPECT_EQ(timed->Frames[0].Argb, imageB->Argb);
    EXPECT_EQ(timed->Frames[1].Argb, imageA->Argb);
    EXPECT_EQ(timed->Frames[2].Argb, imageA->Argb);
    EXPECT_EQ(timed->Frames[3].Argb, imageB->Argb);

    // Without a rate table the header's rate of 3 holds for each step. The sequence chunk comes
    // after the frames here, so the parser may not rely on the tables coming first.
    auto reordered =
        ParseAnimatedCursor(AconFile({Chunk("anih", Anih(2, 2, 3)), FrameList({a, b}), Chunk("seq ", Table({1, 0}))}));
    ASSERT_TRUE(reordered);
    EXPECT_EQ(reordered->RateJiffies, 3);
    ASSERT_EQ(reordered->Frames.size(), 2u);
    EXPECT_EQ(reordered->Frames[0].Argb, imageB->Argb);
    EXPECT_EQ(reordered->Frames[1].Argb, imageA->Argb);
}

// One way to spoil a file: Apply changes the copy it is given or replaces it outright, and What
// names the case when the parser accepts it.
struct TDamage {
    const char* What;
    std::function<void(TFile&)> Apply;
};

TEST(AnimatedCursor, RefusesMalformedFiles)
{
    const TFile a = BusyFrame(0), b = BusyFrame(1);
    // Ignores the file passed in and puts a newly built one in its place. The chunks are captured
    // by value, because the inner function runs after this call has returned.
    auto rebuilt = [&](std::vector<TFile> chunks) { return [chunks](TFile& f) { f = AconFile(chunks); }; };
    // The offsets refer to the stored busy pointer: anih size at 16 and its data from 20, with
    // frames at 24, steps at 28, rate at 48 and flags at 52; LIST size at 60, first icon size at
    // 72 and its cursor from 76. The true RIFF size is the length less 8, so storing the full
    // length points 8 bytes past the end.
    const TDamage cases[] = {
        {"empty", [](TFile& f) { f.clear(); }},
        {"cut inside the RIFF header", [](TFile& f) { f.resize(11); }},
        {"cut after the form type", [](TFile& f) { f.resize(12); }},
        {"cut inside anih", [](TFile& f) { f.resize(40); }},
        {"cut inside the frames", [](TFile& f) { f.resize(f.size() / 2); }},
        {"last byte missing", [](TFile& f) { f.pop_back(); }},
        {"RIFF size past the end", [](TFile& f) { SetU32(f, 4, static_cast<std::uint32_t>(f.size())); }},
        {"form is not ACON", [](TFile& f) { f[8] = 'X'; }},
        {"anih chunk size past the end", [](TFile& f) { SetU32(f, 16, 0x7FFFFFFF); }},
        {"anih header size wrong", [](TFile& f) { SetU32(f, 20, 40); }},
        {"more frames announced than stored", [](TFile& f) { SetU32(f, 24, 13); }},
        {"no frames", [](TFile& f) { SetU32(f, 24, 0); }},
        {"absurd frame count", [](TFile& f) { SetU32(f, 24, 0xFFFFFFFF); }},
        {"no steps", [](TFile& f) { SetU32(f, 28, 0); }},
        {"absurd step count", [](TFile& f) { SetU32(f, 28, 0x40000000); }},
        {"rate zero", [](TFile& f) { SetU32(f, 48, 0); }},
        {"frames not cursor images", [](TFile& f) { SetU32(f, 52, 0); }},
        {"LIST size past the end", [](TFile& f) { SetU32(f, 60, static_cast<std::uint32_t>(f.size())); }},
        {"icon chunk past the LIST", [](TFile& f) { SetU32(f, 72, 60000); }},
        {"icon chunk holds a cut cursor", [](TFile& f) { SetU32(f, 76 + 14, 100000); }},
        {"sequence names a missing frame",
         rebuilt({Chunk("anih", Anih(2, 2, 2)), Chunk("seq ", Table({0, 5})), FrameList({a, b})})},
        {"sequence table too short",
         rebuilt({Chunk("anih", Anih(2, 3, 2)), Chunk("seq ", Table({0})), FrameList({a, b})})},
        {"rate table too short", rebuilt({Chunk("anih", Anih(2, 2, 2)), Chunk("rate", Table({2})), FrameList({a, b})})},
        {"rate table with a zero",
         rebuilt({Chunk("anih", Anih(2, 2, 2)), Chunk("rate", Table({2, 0})), FrameList({a, b})})},
        {"steps differ from frames without a sequence", rebuilt({Chunk("anih", Anih(2, 3, 2)), FrameList({a, b})})},
        {"two anih chunks", rebuilt({Chunk("anih", Anih(2, 2, 2)), Chunk("anih", Anih(2, 2, 2)), FrameList({a, b})})},
        {"no anih", rebuilt({FrameList({a, b})})},
        {"no frame list", rebuilt({Chunk("anih", Anih(2, 2, 2))})},
    };
    for (const TDamage& damage : cases) {
        // A fresh copy for each case keeps one damage from hiding the next.
        TFile f = Resource("RCDATA", "ANI");
        damage.Apply(f);
        EXPECT_FALSE(ParseAnimatedCursor(f)) << damage.What;
    }
}

TEST(CursorFile, RefusesMalformedFiles)
{
    // In the stored pointer the directory entry holds the hot spot at 10, the image size at 14 and
    // its offset at 18. The bitmap header starts at 22, with width at 26, doubled height at 30,
    // bits at 36 and compression at 38. The size 0xFFFFFFF0 also tests the arithmetic: added to
    // offset 22 in 32 bits it wraps to 6, which would look as if it fitted.
    const TDamage cases[] = {
        {"empty", [](TFile& f) { f.clear(); }},
        {"cut inside the directory", [](TFile& f) { f.resize(20); }},
        {"cut inside the bitmap header", [](TFile& f) { f.resize(40); }},
        {"cut inside the pixels", [](TFile& f) { f.resize(2000); }},
        {"last byte missing", [](TFile& f) { f.pop_back(); }},
        {"an icon, not a cursor", [](TFile& f) { SetU16(f, 2, 1); }},
        {"no images", [](TFile& f) { SetU16(f, 4, 0); }},
        {"directory past the end", [](TFile& f) { SetU16(f, 4, 0xFFFF); }},
        {"image offset past the end", [](TFile& f) { SetU32(f, 18, 5000); }},
        {"image offset inside the directory", [](TFile& f) { SetU32(f, 18, 4); }},
        {"image size past the end", [](TFile& f) { SetU32(f, 14, 0xFFFFFFF0); }},
        {"bitmap header size past the image", [](TFile& f) { SetU32(f, 22, 5000); }},
        {"width zero", [](TFile& f) { SetU32(f, 26, 0); }},
        {"absurd width", [](TFile& f) { SetU32(f, 26, 0x10000); }},
        {"negative height", [](TFile& f) { SetU32(f, 30, static_cast<std::uint32_t>(-64)); }},
        {"odd doubled height", [](TFile& f) { SetU32(f, 30, 63); }},
        {"24 bits", [](TFile& f) { SetU16(f, 36, 24); }},
        {"compressed", [](TFile& f) { SetU32(f, 38, 1); }},
        {"hot spot outside", [](TFile& f) { SetU16(f, 10, 40); }},
    };
    for (const TDamage& damage : cases) {
        TFile f = Resource("CURSOR", "YELLOW");
        damage.Apply(f);
        EXPECT_FALSE(ParseCursorFile(f)) << damage.What;
    }
}

// Parses the same pointer twice, with its alpha and with all alpha bytes zeroed, and expects the
// same pixels to be clear. The pixels start at 22 + 40 and alpha is the fourth byte of each, hence
// the start at 65 and the step of 4.
TEST(CursorFile, TakesTransparencyFromTheMaskWhenAlphaIsAbsent)
{
    TFile f = Resource("CURSOR", "YELLOW");
    auto original = ParseCursorFile(f);
    ASSERT_TRUE(original);
    // Clear every alpha byte: the AND mask, written alongside, must then decide.
    for (std::size_t i = 22 + 40 + 3; i < 22 + 40 + 4096; i += 4)
        f[i] = 0;
    auto masked = ParseCursorFile(f);
    ASSERT_TRUE(masked);
    for (std::size_t i = 0; i < original->Argb.size(); ++i) {
        // Only clear or not clear is compared: a mask has one bit per pixel and cannot give back
        // partial alpha.
        const bool clear = (original->Argb[i] >> 24) == 0;
        EXPECT_EQ((masked->Argb[i] >> 24) == 0, clear) << "pixel " << i;
    }
}

TEST(IconFile, GivesTheBitmapSizesOfTheProgramIcon)
{
    const auto icon = FindResource("ICON", "MAINICON");
    for (const int size : {48, 32, 16}) {
        const auto picture = ParseIconFile(icon, size);
        ASSERT_TRUE(picture) << size;
        EXPECT_EQ(picture->Width, size);
        EXPECT_EQ(picture->Height, size);
        // Row size / 2, column size / 2: for 16 that is 8 * 16 + 8 = 136.
        const std::uint32_t middle = picture->Argb[static_cast<std::size_t>(size / 2 * size + size / 2)];
        EXPECT_EQ(middle >> 24, 0xFFu) << "the heart is opaque in its middle";
        EXPECT_EQ(picture->Argb[0] >> 24, 0u) << "the corner is clear";
    }
    EXPECT_FALSE(ParseIconFile(icon, 256)) << "stored as PNG";
    // No 24-pixel image is stored, and the parser must refuse rather than offer a neighbouring
    // size.
    EXPECT_FALSE(ParseIconFile(icon, 24));
    // Forty bytes hold the whole entry for 48, at 22 to 37, but neither the rest of the 70-byte
    // directory nor any image.
    const std::vector<std::uint8_t> cut(icon.begin(), icon.begin() + 40);
    EXPECT_FALSE(ParseIconFile(cut, 48));
    // The pointer is itself 32 x 32, so the size asked for cannot be the reason for refusal.
    EXPECT_FALSE(ParseIconFile(FindResource("CURSOR", "YELLOW"), 32)) << "a cursor is no icon";
}

} // namespace
