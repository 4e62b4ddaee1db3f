// Presenting of TWin32Backend: each window keeps its last frame in a DIB section, from which
// changed rows go to the screen and WM_PAINT is answered.
#include "platform/backend/win32/win32system.h"

#include "platform/backend/win32/win32backend.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace {

// A DIB's rows are padded to whole 32-bit words.
int StrideOf(int width) { return (width * 3 + 3) / 4 * 4; }

// The changed rows of one present, as runs of rows spanning their changed columns.
class TChangedRuns {
public:
    TChangedRuns() = default;
    explicit TChangedRuns(const TRect& whole) : runs_{whole} {}

    // Rows must come from top to bottom, as only the last run can grow. Row 4 with columns 10 to
    // 20 and row 5 with 5 to 12 become one rectangle, columns 5 to 20 and rows 4 to 6; row 7 would
    // then start a new one. A run may thus cover some unchanged pixels, which costs only a little
    // copying.
    void Note(int y, int left, int right)
    {
        if (!runs_.empty() && runs_.back().Bottom == y) {
            TRect& run = runs_.back();
            run.Left = std::min(run.Left, left);
            run.Right = std::max(run.Right, right);
            run.Bottom = y + 1;
            return;
        }
        runs_.push_back(Rect(left, y, right, y + 1));
    }
    const std::vector<TRect>& Runs() const { return runs_; }

private:
    std::vector<TRect> runs_;
};

// Copies one row of pixels, answering the changed columns [left, right) or false.
bool CopyRow(const std::uint8_t* from, std::uint8_t* to, int pixels, int& left, int& right)
{
    const std::size_t bytes = static_cast<std::size_t>(pixels) * 3;
    // Past this test at least one byte differs, which is what stops both scans below inside the
    // row.
    if (std::memcmp(from, to, bytes) == 0) {
        return false;
    }
    std::size_t first = 0;
    while (from[first] == to[first]) {
        ++first;
    }
    std::size_t end = bytes;
    while (from[end - 1] == to[end - 1]) {
        --end;
    }
    std::memcpy(to + first, from + first, end - first);
    left = static_cast<int>(first / 3);
    // Bytes are rounded outwards to whole pixels: if bytes 4 to 7 differ, first is 4 and end is 8,
    // giving left 1 and right 3, that is pixels 1 and 2.
    right = static_cast<int>((end + 2) / 3);
    return true;
}

} // namespace

bool TWin32Backend::EnsureFrameBuffer(TFrameBuffer& buffer, int width, int height)
{
    if (buffer.Dib != nullptr && buffer.Width == width && buffer.Height == height) {
        return true;
    }
    // From here the old contents are gone. If creation fails, the buffer stays empty and a later
    // Present tries again.
    FreeFrameBuffer(buffer);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first, as in TBitmap
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = dib != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
    // One test for both failures, as dc is null without a DIB as well. A DIB without its DC is
    // deleted here because nothing else holds it yet.
    if (dc == nullptr) {
        if (dib != nullptr) {
            DeleteObject(dib);
        }
        return false;
    }
    buffer.Dib = dib;
    buffer.Dc = dc;
    // The DC's first bitmap is kept so that FreeFrameBuffer can put it back.
    buffer.OldBitmap = SelectObject(dc, dib);
    buffer.Bits = static_cast<std::uint8_t*>(bits);
    buffer.Width = width;
    buffer.Height = height;
    buffer.Stride = StrideOf(width);
    return true;
}

void TWin32Backend::FreeFrameBuffer(TFrameBuffer& buffer)
{
    if (buffer.Dc != nullptr) {
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first, then the DC goes, then the DIB.
        SelectObject(As<HDC>(buffer.Dc), As<HGDIOBJ>(buffer.OldBitmap));
        DeleteDC(As<HDC>(buffer.Dc));
    }
    if (buffer.Dib != nullptr) {
        DeleteObject(As<HBITMAP>(buffer.Dib));
    }
    // Clears the stale handles, so freeing the same buffer twice does nothing the second time.
    buffer = {};
}

// Pixels of a frame row as the device shows them: each one N times.
const std::uint8_t* TWin32Backend::DevicePixels(const std::uint8_t* bgr, int pixels)
{
    // At scale 1 the answer is the caller's own row; otherwise it lies in widened_ and holds only
    // until the next call. Two pixels A B at N = 2 become A A B B, 12 bytes.
    const int n = scale_.N;
    if (n == 1) {
        return bgr;
    }
    widened_.resize(static_cast<std::size_t>(pixels) * static_cast<std::size_t>(n) * 3);
    std::uint8_t* out = widened_.data();
    for (int x = 0; x < pixels; ++x, bgr += 3) {
        for (int i = 0; i < n; ++i, out += 3) {
            std::memcpy(out, bgr, 3);
        }
    }
    return widened_.data();
}

void TWin32Backend::Present(TWindowId window, const TBitmap& frame)
{
    TWindowData* data = Find(window);
    if (data == nullptr || frame.Empty()) {
        return;
    }
    TFrameBuffer& buffer = data->Frame;
    const int n = scale_.N;
    const int width = frame.Width() * n;
    const int height = frame.Height() * n;
    // Must be worked out before EnsureFrameBuffer, which sets the new size. A new DIB starts out
    // all zero, so comparing against it would take black rows for unchanged and never put them on
    // the screen; a fresh buffer is therefore copied without comparing.
    const bool fresh = buffer.Width != width || buffer.Height != height;
    if (!EnsureFrameBuffer(buffer, width, height)) {
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    TChangedRuns changed;
    for (int y = 0; y < frame.Height(); ++y) {
        const std::uint8_t* source = DevicePixels(frame.ScanLine(y), frame.Width());
        std::uint8_t* first = buffer.Bits + static_cast<std::ptrdiff_t>(y) * n * buffer.Stride;
        int left = 0;
        int right = width;
        // Only the first device row of each block is compared. This relies on the N rows of a
        // block being equal in the buffer, which the loop below and CopyPart both keep up.
        if (!fresh && !CopyRow(source, first, width, left, right)) {
            continue;
        }
        if (fresh) {
            std::memcpy(first, source, rowBytes);
        }
        // The other rows of the block repeat the first.
        for (int i = 1; i < n; ++i) {
            std::memcpy(first + static_cast<std::ptrdiff_t>(i) * buffer.Stride + left * 3, first + left * 3,
                        static_cast<std::size_t>(right - left) * 3);
        }
        if (!fresh) {
            for (int i = 0; i < n; ++i) {
                // Frame row 3 at N = 2 is noted as device rows 6 and 7, in rising order as Note
                // needs.
                changed.Note(y * n + i, left, right);
            }
        }
    }
    if (fresh) {
        changed = TChangedRuns(Rect(0, 0, width, height));
    }
    PutRects(*data, changed.Runs());
}

void TWin32Backend::PutRects(TWindowData& data, std::span<const TRect> deviceRects)
{
    HWND hwnd = As<HWND>(data.Hwnd);
    // A hidden window loses nothing: its buffer is already up to date, and WM_PAINT draws from it
    // when the window appears.
    if (deviceRects.empty() || IsWindowVisible(hwnd) == FALSE) {
        return;
    }
    HDC dc = GetDC(hwnd);
    if (dc == nullptr) {
        return;
    }
    for (const TRect& r : deviceRects) {
        BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), As<HDC>(data.Frame.Dc), r.Left, r.Top, SRCCOPY);
    }
    ReleaseDC(hwnd, dc);
}

// One part of the frame into the buffer, each pixel an N x N block.
void TWin32Backend::CopyPart(TFrameBuffer& buffer, const TBitmap& frame, const TRect& part)
{
    // The part must lie inside the frame and the buffer must have the frame's scaled size; nothing
    // is checked here, PresentRects sees to both.
    const int n = scale_.N;
    const std::size_t bytes = static_cast<std::size_t>(part.Width()) * static_cast<std::size_t>(n) * 3;
    for (int y = part.Top; y < part.Bottom; ++y) {
        const std::uint8_t* source =
            DevicePixels(frame.ScanLine(y) + static_cast<std::ptrdiff_t>(part.Left) * 3, part.Width());
        // The row is widened once and copied N times, so all rows of the block stay equal.
        for (int i = 0; i < n; ++i) {
            std::uint8_t* row = buffer.Bits + static_cast<std::ptrdiff_t>(y * n + i) * buffer.Stride;
            std::memcpy(row + static_cast<std::ptrdiff_t>(part.Left) * n * 3, source, bytes);
        }
    }
}

void TWin32Backend::PresentRects(TWindowId window, const TBitmap& frame, std::span<const TRect> changed)
{
    TWindowData* data = Find(window);
    const int n = scale_.N;
    // Present handles an unknown window, the first frame and a change of size, where parts alone
    // would leave the rest of the buffer unfilled.
    if (data == nullptr || data->Frame.Width != frame.Width() * n || data->Frame.Height != frame.Height() * n) {
        Present(window, frame);
        return;
    }
    std::vector<TRect> device;
    device.reserve(changed.size());
    const TRect whole = Rect(0, 0, frame.Width(), frame.Height());
    for (const TRect& r : changed) {
        // Clipped to the frame, since CopyPart would otherwise read and write outside the pixels:
        // columns -5 to 20 of a frame 16 wide become 0 to 16.
        const TRect part = Rect(std::max(r.Left, whole.Left), std::max(r.Top, whole.Top),
                                std::min(r.Right, whole.Right), std::min(r.Bottom, whole.Bottom));
        if (part.IsEmpty()) {
            continue;
        }
        // Copied without comparing, so the caller's list is taken at its word. Pixels changed
        // outside it keep their old value in the buffer, and a later Present still finds them.
        CopyPart(data->Frame, frame, part);
        device.push_back(scale_.ToDevice(part));
    }
    PutRects(*data, device);
}

void TWin32Backend::PaintFromFrame(TWindowData& data)
{
    HWND hwnd = As<HWND>(data.Hwnd);
    PAINTSTRUCT paint;
    // BeginPaint also marks the area as painted; without it the system would send WM_PAINT again
    // and again.
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc == nullptr) {
        return;
    }
    const RECT& r = paint.rcPaint;
    // A client rectangle starts at 0, 0, so right and bottom are its size in device pixels, the
    // same unit as the buffer's.
    RECT client{};
    GetClientRect(hwnd, &client);
    const TFrameBuffer& buffer = data.Frame;
    if (buffer.Dc != nullptr) {
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, As<HDC>(buffer.Dc), r.left, r.top, SRCCOPY);
    }
    EndPaint(hwnd, &paint);
    // A frame of another size (or none yet) is the program's to paint anew.
    if (buffer.Width != client.right || buffer.Height != client.bottom) {
        // Expose comes in addition to the copy above, so what the old frame covers is shown until
        // the program presents a new one.
        Push(TEvent::Kind::Expose, IdOf(data.Hwnd));
    }
}
