/*
 * Feeds tables of input and expected output to VirtualKeyOf, DecodeUtf8 and the animated cursor's
 * two frame functions, without opening a window. Each test loops over its rows and puts the
 * failing input into the message, so a new case is one more row.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/backend.h"
#include "platform/backend/common/cursorframes.h"
#include "platform/backend/sdl/sdlkeys.h"
#include "platform/graphics/utf8.h"

namespace {

struct TKeyCase {
    int Sdl;
    int Vk;
};

TEST(SDLKeys, MapsToVirtualKeys)
{
    const TKeyCase cases[] = {
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_m, 'M'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_BACKSPACE, VK_BACK},
        {SDLK_TAB, VK_TAB},
        {SDLK_SPACE, VK_SPACE},
        {SDLK_LEFT, VK_LEFT},
        {SDLK_UP, VK_UP},
        {SDLK_RIGHT, VK_RIGHT},
        {SDLK_DOWN, VK_DOWN},
        {SDLK_F1, 0},
        {SDLK_LSHIFT, 0},
        {SDLK_KP_5, 0},
    };
    for (const TKeyCase& c : cases) {
        EXPECT_EQ(VirtualKeyOf(c.Sdl), c.Vk) << SDL_GetKeyName(c.Sdl);
    }
}

struct TUtf8Case {
    const char* Text;
    std::u32string Codes;
};

TEST(SDLKeys, DecodesTextInput)
{
    // A malformed sequence gives one U+FFFD as a whole, not one per byte: C0 AF and ED A0 80 each
    // decode to a single replacement, and the text around a stray byte is kept.
    const TUtf8Case cases[] = {
        {"a", U"a"},
        {"\xC3\xA4\xC3\x9F", U"\u00E4\u00DF"}, // two-byte: ä ß
        {"\xE2\x82\xAC", U"\u20AC"},           // three-byte: €
        {"\xF0\x9F\x82\xA1", U"\U0001F0A1"},   // four-byte: a playing card
        {"\xC3", U"\uFFFD"},                   // cut short
        {"\xC0\xAF", U"\uFFFD"},               // overlong
        {"\xED\xA0\x80", U"\uFFFD"},           // surrogate
        {"x\x80y", U"x\uFFFDy"},               // stray continuation byte
    };
    for (const TUtf8Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.Text), c.Codes) << c.Text;
    }
}

struct TFrameCase {
    std::uint32_t Elapsed;
    std::size_t Frame;
    std::uint32_t Next;
};

// The busy cursor: 12 frames of 2/60 s, one cycle every 0.4 s.
TEST(SDLCursorFrames, BusyCursorTiming)
{
    // A frame lasts 33.33 ms and its start is rounded up, so 33 ms still shows frame 0 and 34 ms
    // shows frame 1. Next does not wrap with the cycle: 400 ms is frame 0 again, with the
    // following frame due at 433.33, thus 434.
    const TFrameCase cases[] = {
        {0, 0, 34}, {33, 0, 34}, {34, 1, 67}, {66, 1, 67}, {67, 2, 100}, {399, 11, 400}, {400, 0, 434}, {4000, 0, 4034},
    };
    for (const TFrameCase& c : cases) {
        EXPECT_EQ(AnimatedCursorFrame(2, 12, c.Elapsed), c.Frame) << c.Elapsed;
        EXPECT_EQ(NextCursorFrameAt(2, c.Elapsed), c.Next) << c.Elapsed;
    }
}

} // namespace
