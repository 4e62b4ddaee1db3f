// The program's cursor pictures as CSS cursors of the page.
#include "platform/backend/web/webbackend.h"

namespace {

// The page's picture of a cursor: straight-alpha R, G, B, A.
int PageCursorOf(const TCursorImage& image)
{
    // A pixel is read as one 32-bit number, alpha in the top byte, and written out as four bytes:
    // 0x80FF4000 becomes FF, 40, 00, 80. Shifting makes this independent of the machine's byte
    // order.
    std::vector<std::uint8_t> rgba(image.Argb.size() * 4);
    for (std::size_t i = 0; i < image.Argb.size(); ++i) {
        const std::uint32_t argb = image.Argb[i];
        rgba[i * 4] = static_cast<std::uint8_t>(argb >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(argb >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(argb);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(argb >> 24);
    }
    return lv_page_create_cursor(rgba.data(), image.Width, image.Height, image.HotX, image.HotY);
}

// PageCursorOf trusts the sizes it is given, so each picture must pass here first: a 32 by 32
// cursor needs exactly 1024 pixels.
bool Drawable(const TCursorImage& image)
{
    return image.Width > 0 && image.Height > 0
           && image.Argb.size() == static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
}

} // namespace

TCursorHandle TWebBackend::CreateCursor(const TCursorImage& image)
{
    if (!Drawable(image))
        return 0;
    const TCursorHandle handle = nextCursor_++;
    cursors_[handle].PageCursors.push_back(PageCursorOf(image));
    return handle;
}

TCursorHandle TWebBackend::CreateAnimatedCursor(const TAnimatedCursor& cursor)
{
    // Everything is checked before the first page cursor is made, so a bad frame returns 0 and
    // leaves nothing to clean up.
    if (cursor.Frames.empty() || cursor.RateJiffies <= 0)
        return 0;
    for (const TCursorImage& frame : cursor.Frames)
        if (!Drawable(frame))
            return 0;
    const TCursorHandle handle = nextCursor_++;
    TCursorFrames& frames = cursors_[handle];
    for (const TCursorImage& frame : cursor.Frames)
        frames.PageCursors.push_back(PageCursorOf(frame));
    // A jiffy is a sixtieth of a second; adding 30 before the division rounds to the nearest
    // millisecond. A rate of 10 gives 10030 / 60 = 167 ms.
    frames.FrameMs = (cursor.RateJiffies * 1000 + 30) / 60;
    return handle;
}

void TWebBackend::DestroyCursor(TCursorHandle cursor)
{
    const auto it = cursors_.find(cursor);
    if (it == cursors_.end())
        return;
    for (std::int32_t pageCursor : it->second.PageCursors)
        lv_page_destroy_cursor(pageCursor);
    cursors_.erase(it);
    // The entry is already erased, so SetCursor(0) falls back to the page's default and cursor_
    // keeps no dead handle.
    if (cursor_ == cursor)
        SetCursor(0);
}

void TWebBackend::SetCursor(TCursorHandle cursor)
{
    if (cursor == cursor_)
        return; // an animated cursor set again keeps its cycle
    const auto it = cursors_.find(cursor);
    // An unknown or destroyed handle counts as 0, the page's default cursor.
    cursor_ = it != cursors_.end() ? cursor : 0;
    if (cursor_ == 0) {
        lv_page_set_cursor(nullptr, 0, 0);
        return;
    }
    const TCursorFrames& frames = it->second;
    lv_page_set_cursor(frames.PageCursors.data(), static_cast<int>(frames.PageCursors.size()), frames.FrameMs);
}

void TWebBackend::ShowPointer(bool visible)
{
    pointerVisible_ = visible;
    lv_page_show_pointer(visible);
}
