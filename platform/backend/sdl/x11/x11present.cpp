#include "platform/backend/sdl/x11/x11present.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>

#include "platform/backend/sdl/sdlframecopy.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/updateregion.h"

namespace {

// The most bytes converted before they are put. Measured on Xvfb with whole frames of 698 x
// 775 pixels (bench_platform's frames): bands of 16 KiB to 1 MiB all put a frame in 0.6 to
// 1.2 ms, no size better than the spread between runs; the drag's strips are far smaller.
constexpr std::size_t kBandBytes = 64 * 1024;

Display* XDisplayOf(void* display) { return static_cast<Display*>(display); }

int BitsPerPixel(Display* display, int depth)
{
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = 0;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) {
            bits = formats[i].bits_per_pixel;
        }
    }
    XFree(formats);
    return bits;
}

const char* VisualClassName(int c)
{
    switch (c) {
    case StaticGray: return "StaticGray";
    case GrayScale: return "GrayScale";
    case StaticColor: return "StaticColor";
    case PseudoColor: return "PseudoColor";
    case TrueColor: return "TrueColor";
    case DirectColor: return "DirectColor";
    default: return "unknown";
    }
}

// How the server takes the window's pixels: channels at masks, in words of 2 or 4 bytes. A
// DirectColor visual (which SDL prefers) is taken as TrueColor, its colour map as it is.
std::optional<TX11PixelLayout> LayoutOf(Display* display, const XWindowAttributes& attributes, std::string& refusal)
{
    const Visual* v = attributes.visual;
    const int bits = BitsPerPixel(display, attributes.depth);
    // 8 bits a pixel (a DirectColor visual of 3, 3 and 2 bits, say) are refused: with no
    // window manager to install the window's colour map, the screen shows its pixels through
    // the default one, in colours that have nothing to do with the game's.
    const bool masked = v != nullptr && (v->c_class == TrueColor || v->c_class == DirectColor);
    if (masked && (bits == 16 || bits == 32)) {
        return TX11PixelLayout{bits / 8, static_cast<std::uint32_t>(v->red_mask),
                               static_cast<std::uint32_t>(v->green_mask), static_cast<std::uint32_t>(v->blue_mask)};
    }
    refusal = "the X display's visual (depth " + std::to_string(attributes.depth) + ", " +
              VisualClassName(v != nullptr ? v->c_class : -1) + ", " + std::to_string(bits) +
              " bits a pixel) cannot show the game's colours; start the X server with a depth of 16, 24 or 30";
    return std::nullopt;
}

} // namespace

std::optional<TX11Exposure> X11ExposureOf(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XEvent& event = message.msg.x11.event;
    switch (event.type) {
    case Expose: {
        const XExposeEvent& e = event.xexpose;
        return TX11Exposure{TX11Exposure::TKind::Lost, e.window, Bounds(e.x, e.y, e.width, e.height), e.count == 0};
    }
    case GraphicsExpose: {
        const XGraphicsExposeEvent& e = event.xgraphicsexpose;
        return TX11Exposure{TX11Exposure::TKind::NotCopied, e.drawable, Bounds(e.x, e.y, e.width, e.height),
                            e.count == 0};
    }
    case NoExpose: return TX11Exposure{TX11Exposure::TKind::Copied, event.xnoexpose.drawable, {}, true};
    case VisibilityNotify: {
        // Partly off the screen is partly obscured too: the root's bounds clip the window.
        const bool shown = event.xvisibility.state == VisibilityUnobscured;
        return TX11Exposure{
            shown ? TX11Exposure::TKind::Shown : TX11Exposure::TKind::Covered, event.xvisibility.window, {}, true};
    }
    default: return std::nullopt;
    }
}

TX11Presenter::~TX11Presenter()
{
    DropShown();
    for (GC gc : {gc_, copyGc_}) {
        if (gc != nullptr) {
            XFreeGC(XDisplayOf(display_), gc);
        }
    }
}

bool TX11Presenter::Attach(const TX11Window& x11, int scale, TX11Wait& wait, std::string& refusal)
{
    Display* display = XDisplayOf(x11.Display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, x11.Window, &attributes) == 0) {
        refusal = "the X server did not describe the window";
        return false;
    }
    const std::optional<TX11PixelLayout> layout = LayoutOf(display, attributes, refusal);
    if (!layout) {
        return false;
    }
    if (!layout->IsXrgb()) {
        writer_.emplace(*layout);
    }
    XGCValues values{};
    values.graphics_exposures = False; // a put never needs the server to tell what it could not copy
    values.foreground = 0;             // black, for what the frame does not reach
    // Added to what SDL asked of the window.
    XSelectInput(display, x11.Window, attributes.your_event_mask | VisibilityChangeMask);
    gc_ = XCreateGC(display, x11.Window, GCGraphicsExposures | GCForeground, &values);
    values.graphics_exposures = True;
    copyGc_ = XCreateGC(display, x11.Window, GCGraphicsExposures, &values);
    if (gc_ == nullptr || copyGc_ == nullptr) {
        return false;
    }
    display_ = display;
    wait_ = &wait;
    window_ = x11.Window;
    depth_ = attributes.depth;
    scale_ = std::max(scale, 1);
    return true;
}

// The frame pixels whose blocks touch part (device pixels).
TRect TX11Presenter::FramePixelsOf(const TRect& part) const
{
    return Rect(part.Left / scale_, part.Top / scale_, (part.Right + scale_ - 1) / scale_,
                (part.Bottom + scale_ - 1) / scale_);
}

bool TX11Presenter::Note(const TX11Exposure& exposure)
{
    if (exposure.Window == kept_) {
        NoteKept(exposure);
        return false;
    }
    switch (exposure.Kind) {
    case TX11Exposure::TKind::Lost:
        keptWhole_ = false; // it may have been copied from the window before the loss was mended
        lost_.Add(FramePixelsOf(exposure.Part));
        // Lost before a copy was made, a part may have been copied into its place.
        if (copying_) {
            lost_.Add(copiedTo_);
        }
        lost_.Add(unansweredTo_);
        unansweredTo_ = {};
        return false; // SDL reports the expose itself
    case TX11Exposure::TKind::NotCopied:
        lost_.Add(FramePixelsOf(exposure.Part));
        copying_ = copying_ && !exposure.Last;
        return exposure.Last && !lost_.IsEmpty();
    case TX11Exposure::TKind::Copied: copying_ = false; return false;
    case TX11Exposure::TKind::Shown:
    case TX11Exposure::TKind::Covered: return NoteVisibility(exposure.Kind == TX11Exposure::TKind::Shown);
    }
    return false;
}

// A copy without an answer is made on the server's last word that nothing covers the window.
// The server executes requests in order and tells of a change when it happens, so a change
// told now may have come before it executed such a copy: the copy then took pixels from
// under another window or off the screen, and nothing says so. Every such copy since that
// word is put again; a change of visibility is rare.
bool TX11Presenter::NoteVisibility(bool shown)
{
    shown_ = shown;
    // A copy into the pixmap may have taken what a copy without an answer left wrong.
    keptWhole_ = false;
    if (unansweredTo_.IsEmpty()) {
        return false;
    }
    lost_.Add(unansweredTo_);
    unansweredTo_ = {};
    return true;
}

void TX11Presenter::NoteKept(const TX11Exposure& exposure)
{
    if (exposure.Kind == TX11Exposure::TKind::NotCopied) {
        keptWhole_ = false;
    }
    if (exposure.Last && keptUnanswered_ > 0) {
        --keptUnanswered_;
    }
}

void TX11Presenter::KeepShown(TSize windowSize, const TBitmap& over, std::span<const TRect> parts)
{
    if (!CopiesMoves() || windowSize.cx <= 0 || windowSize.cy <= 0) {
        keptWhole_ = false;
        return;
    }
    Display* display = XDisplayOf(display_);
    if (kept_ != 0 && keptSize_ != windowSize) {
        DropShown();
    }
    if (kept_ == 0) {
        kept_ = XCreatePixmap(display, window_, static_cast<unsigned>(windowSize.cx),
                              static_cast<unsigned>(windowSize.cy), static_cast<unsigned>(depth_));
        keptSize_ = windowSize;
    }
    // Answered: where something covers the window, the server cannot copy it.
    XCopyArea(display, window_, kept_, copyGc_, 0, 0, static_cast<unsigned>(windowSize.cx),
              static_cast<unsigned>(windowSize.cy), 0, 0);
    const TRect inside = IntersectRect(Rect(0, 0, over.Width(), over.Height()),
                                       Rect(0, 0, windowSize.cx / scale_, windowSize.cy / scale_));
    for (const TRect& r : parts) {
        if (const TRect part = IntersectRect(r, inside); !part.IsEmpty()) {
            PutPart(over, part, kept_);
        }
    }
    wait_->Flush(display_);
    ++keptUnanswered_;
    keptWhole_ = true;
}

void TX11Presenter::DropShown()
{
    if (kept_ != 0) {
        XFreePixmap(XDisplayOf(display_), kept_);
    }
    kept_ = 0;
    keptSize_ = {};
    keptWhole_ = false;
    // Answers to come name a pixmap no longer ours.
    keptUnanswered_ = 0;
}

void TX11Presenter::PutAgain(const TBitmap& frame)
{
    PutRects(frame, lost_.Rects());
    lost_.Clear();
}

void TX11Presenter::PutFrame(const TBitmap& frame, TSize windowSize)
{
    lost_.Clear();
    unansweredTo_ = {}; // the whole frame goes over what those copies did
    Display* display = XDisplayOf(display_);
    const int right = frame.Width() * scale_;
    const int bottom = frame.Height() * scale_;
    if (windowSize.cx > right) {
        XFillRectangle(display, window_, gc_, right, 0, static_cast<unsigned>(windowSize.cx - right),
                       static_cast<unsigned>(std::max(windowSize.cy, 1)));
    }
    if (windowSize.cy > bottom) {
        XFillRectangle(display, window_, gc_, 0, bottom, static_cast<unsigned>(std::min(windowSize.cx, right)),
                       static_cast<unsigned>(windowSize.cy - bottom));
    }
    const TRect whole = Rect(0, 0, frame.Width(), frame.Height());
    PutRects(frame, std::span<const TRect>(&whole, 1));
}

void TX11Presenter::PutRects(const TBitmap& frame, std::span<const TRect> rects)
{
    const TRect inside = Rect(0, 0, frame.Width(), frame.Height());
    for (const TRect& r : rects) {
        const TRect part = IntersectRect(r, inside);
        if (!part.IsEmpty()) {
            PutPart(frame, part, window_);
        }
    }
    // Sent now, not when the next wait flushes: no reply is awaited.
    wait_->Flush(display_);
}

// Band after band of whole rows, each converted into band_ and put.
void TX11Presenter::PutPart(const TBitmap& frame, const TRect& r, unsigned long drawable)
{
    const int width = r.Width() * scale_;
    const int bytesPerPixel = writer_ ? writer_->BytesPerPixel() : 4;
    const std::size_t blockRowBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel * scale_);
    const int rowsPerBand = static_cast<int>(std::max<std::size_t>(1, kBandBytes / blockRowBytes));
    XImage image{};
    image.width = width;
    image.format = ZPixmap;
    image.byte_order = LSBFirst; // little-endian words (B, G, R, unused), whatever this machine's order
    image.bitmap_unit = bytesPerPixel * 8;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = bytesPerPixel * 8;
    image.depth = depth_;
    image.bytes_per_line = width * bytesPerPixel;
    image.bits_per_pixel = bytesPerPixel * 8;
    Display* display = XDisplayOf(display_);
    for (int top = r.Top; top < r.Bottom; top += rowsPerBand) {
        const int bottom = std::min(r.Bottom, top + rowsPerBand);
        band_.resize(blockRowBytes * static_cast<std::size_t>(bottom - top));
        const TRect rows = Rect(r.Left, top, r.Right, bottom);
        if (writer_) {
            writer_->WriteScaled(frame, rows, scale_, band_.data());
        } else {
            WriteScaledXrgb(frame, rows, scale_, band_.data());
        }
        image.height = (bottom - top) * scale_;
        image.data = reinterpret_cast<char*>(band_.data());
        if (XInitImage(&image) == 0) {
            return;
        }
        XPutImage(display, drawable, gc_, &image, 0, 0, r.Left * scale_, top * scale_, static_cast<unsigned>(width),
                  static_cast<unsigned>(image.height));
    }
}

void TX11Presenter::PutMove(const TBitmap& frame, TSize windowSize, const TBlockMove& move,
                            std::span<const TRect> changed, std::span<const TRect> fromKept)
{
    const TRect inside = Rect(0, 0, frame.Width(), frame.Height());
    const TRect to = IntersectRect(move.To(), inside);
    // While parts are lost or a copy may still fail, the window is not all the last frame.
    const TRect copied = CopiesMoves() ? move.CopiedWithin(inside) : TRect{};
    std::vector<TRect> put(changed.begin(), changed.end());
    AddDifference(put, to, copied);
    if (!copied.IsEmpty()) {
        // Shown whole, a copy within the window can only fail in the race NoteVisibility mends.
        const bool unanswered =
            shown_ && frame.Width() * scale_ <= windowSize.cx && frame.Height() * scale_ <= windowSize.cy;
        const TRect from = OffsetRect(copied, -move.By.X, -move.By.Y);
        XCopyArea(XDisplayOf(display_), window_, window_, unanswered ? gc_ : copyGc_, from.Left * scale_,
                  from.Top * scale_, static_cast<unsigned>(from.Width() * scale_),
                  static_cast<unsigned>(from.Height() * scale_), copied.Left * scale_, copied.Top * scale_);
        if (unanswered) {
            unansweredTo_ = UnionRect(unansweredTo_, copied);
        } else {
            copying_ = true;
            copiedTo_ = copied;
        }
    }
    // After the block's copy, which may read where these go.
    const TRect kept = ShownKept() ? Rect(0, 0, keptSize_.cx / scale_, keptSize_.cy / scale_) : TRect{};
    for (const TRect& r : fromKept) {
        const TRect part = IntersectRect(IntersectRect(r, inside), kept);
        if (!part.IsEmpty()) {
            XCopyArea(XDisplayOf(display_), kept_, window_, gc_, part.Left * scale_, part.Top * scale_,
                      static_cast<unsigned>(part.Width() * scale_), static_cast<unsigned>(part.Height() * scale_),
                      part.Left * scale_, part.Top * scale_);
        }
    }
    // After the copies: the puts may cover the block's old place.
    PutRects(frame, put);
}
