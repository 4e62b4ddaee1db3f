// The page's side of the web backend: functions of webpage.js that the backend calls.
#pragma once

#include <cstdint>

// What the page reports, one record of kPageEventWords numbers each (webpage.js makes them).
enum class TPageEventKind : std::int32_t {
    None = 0,
    PointerDown = 1, // X, Y (page pixels), Button (0 left, 1 middle, 2 right), Mods
    PointerUp = 2,   // the same
    PointerMove = 3, // X, Y, Mods
    KeyDown = 4,     // Key (a virtual key code, 0 = none of ours), Char (0 = none), Mods
    KeyUp = 5,       // Key, Mods
    PageFocus = 6,
    PageBlur = 7,
    ScreenChanged = 8, // the screen's own size changed (not the page's)
    Wake = 9,
    RestoreAll = 10, // the page's restore bar was clicked
};

struct TPageEvent {
    TPageEventKind Kind;
    std::int32_t X;
    std::int32_t Y;
    std::int32_t Button;
    std::int32_t Mods; // 1 shift, 2 alt, 4 ctrl (the platform's flags)
    std::int32_t Key;
    std::int32_t Char;
};
constexpr int kPageEventWords = sizeof(TPageEvent) / sizeof(std::int32_t);

extern "C" {
// Events: the next one into *event (false when none waits); the wait answers when one
// comes or after timeoutMs.
bool lv_page_next_event(TPageEvent* event);
void lv_page_wait_event(std::uint32_t timeoutMs);
// Whether the next event waiting is a pointer move.
bool lv_page_next_is_move();
void lv_page_post_wake();
double lv_page_now();

// The value of name in the page address's query (malloc'd); nullptr when it has none.
char* lv_page_query(const char* name);

// The program has ended and its windows are gone.
void lv_page_ended();

// Screen.
int lv_page_width();
int lv_page_height();

// Windows: canvases positioned in page pixels.
void lv_page_create_window(int window, int width, int height);
void lv_page_destroy_window(int window);
void lv_page_place_window(int window, int left, int top, int width, int height);
// z-order back to front; hidden windows are left out and hide.
void lv_page_stack_windows(const std::int32_t* windows, int count);
// rgba holds width * height pixels; they go to (x, y) of the window.
void lv_page_put_pixels(int window, const std::uint8_t* rgba, int x, int y, int width, int height);
void lv_page_set_title(const char* title);
void lv_page_show_restore_bar(bool shown);

// Pointer.
void lv_page_capture_pointer(bool captured);
int lv_page_create_cursor(const std::uint8_t* rgba, int width, int height, int hotX, int hotY);
void lv_page_destroy_cursor(int cursor);
// frames cursors of the page, each shown frameMs in turn (one frame: shown still); 0 = default.
void lv_page_set_cursor(const std::int32_t* cursors, int count, int frameMs);
void lv_page_show_pointer(bool visible);

// Sound.
void lv_page_play_sound(const char* name, const std::uint8_t* wave, int size, bool loop);
void lv_page_stop_sound();
}
