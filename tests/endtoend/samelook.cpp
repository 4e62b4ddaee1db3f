/*
 * Compares a real frame with a reference frame in two ways. SameFrames wants equal pixels outside
 * the ignored rectangles and the desktop mask, while SameInk looks only into the reference's text
 * boxes and compares where the ink lies. InkBox measures that ink for both frames against the same
 * paper colour, taken from the reference, so the two boxes can be compared edge by edge. Both
 * comparisons check the frame sizes first, because the pixel loops read both frames at the same
 * coordinates.
 */
#include "tests/endtoend/samelook.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Right and Bottom are exclusive, so an empty rectangle contains no point and an empty clock
// excludes no text box.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Sums the differences of the three low bytes, from 0 to 765. White against 0x7A4A3A gives 133 +
// 181 + 197 = 511.
int Distance(TColor a, TColor b)
{
    int sum = 0;
    for (const int shift : {0, 8, 16})
        sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

// A rectangle wholly outside the frame comes back with Right <= Left or Bottom <= Top, and loops
// over it do nothing.
TRect Clipped(const TRect& r, const TBitmap& frame)
{
    return Rect(std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, frame.Width()),
                std::min(r.Bottom, frame.Height()));
}

// The colour most pixels of the area show: a label's table, a button's face, an edit's paper.
TColor Commonest(const TBitmap& frame, const TRect& area)
{
    std::map<TColor, int> counts;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            ++counts[frame.Pixel(x, y)];
    // The area must not be empty, or there would be no element to dereference; InkBox returns
    // before that. On a tie the smallest colour value wins, as the map is sorted.
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The largest distance of an edge of one ink box from the other's; -1 where only one has ink.
int InkOffset(const TRect& a, const TRect& b)
{
    const bool none = a.Right <= a.Left;
    if (none != (b.Right <= b.Left))
        return -1;
    if (none)
        return 0;
    // Ink at (30, 26)-(90, 40) against (30, 24)-(90, 38) gives 2, from the top and bottom edges.
    return std::max({std::abs(a.Left - b.Left), std::abs(a.Top - b.Top), std::abs(a.Right - b.Right),
                     std::abs(a.Bottom - b.Bottom)});
}

std::string Text(const TRect& r)
{
    return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + ", "
           + std::to_string(r.Bottom) + ")";
}

} // namespace

TRect InkBox(const TBitmap& frame, const TBitmap& reference, const TTextBox& box)
{
    const TRect area = Clipped(box.Area, reference);
    if (area.Right <= area.Left || area.Bottom <= area.Top)
        return {};
    const TColor paper = Commonest(reference, area);
    // Starts inside out, so the first ink pixel sets all four edges. With an area from 20 to 140,
    // ink at x = 30 gives Left = min(140, 30) = 30 and Right = max(20, 31) = 31.
    TRect ink{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (const TColor c = frame.Pixel(x, y); Distance(c, box.Ink) < Distance(c, paper))
                ink = Rect(std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1));
    // Without ink, Right is still area.Left and the result is empty.
    return ink.Right > ink.Left ? ink : TRect{};
}

testing::AssertionResult SameFrames(const TBitmap& real, const TBitmap& reference, const std::vector<TRect>& ignored,
                                    const std::vector<bool>& desktop)
{
    if (real.Width() != reference.Width() || real.Height() != reference.Height())
        return testing::AssertionFailure() << "the window is " << real.Width() << " x " << real.Height()
                                           << " instead of " << reference.Width() << " x " << reference.Height();
    int count = 0;
    TPoint first;
    // The mask is either empty or holds one flag per pixel, row by row: at width 160, pixel (150,
    // 60) is entry 60 * 160 + 150 = 9750.
    auto onDesktop = [&](int x, int y) {
        return !desktop.empty()
               && desktop[static_cast<std::size_t>(y) * static_cast<std::size_t>(real.Width())
                          + static_cast<std::size_t>(x)];
    };
    auto inIgnored = [&](int x, int y) {
        return std::any_of(ignored.begin(), ignored.end(), [x, y](const TRect& r) { return Inside(r, x, y); });
    };
    // The increment comes last in the condition, so it counts just the differing pixels that are
    // not excluded, and first keeps the topmost, leftmost one.
    for (int y = 0; y < real.Height(); ++y)
        for (int x = 0; x < real.Width(); ++x)
            if (real.Pixel(x, y) != reference.Pixel(x, y) && !onDesktop(x, y) && !inIgnored(x, y) && count++ == 0)
                first = {x, y};
    if (count == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << count << " pixels differ, the first at (" << first.X << ", " << first.Y
                                       << "): " << std::hex << real.Pixel(first.X, first.Y) << " instead of "
                                       << reference.Pixel(first.X, first.Y);
}

testing::AssertionResult SameInk(const TLook& real, const TLook& reference, const TRect& clock, int tolerance)
{
    if (real.Frame.Width() != reference.Frame.Width() || real.Frame.Height() != reference.Frame.Height())
        return testing::AssertionFailure() << "the frames differ in size";
    testing::AssertionResult result = testing::AssertionSuccess();
    int largest = 0;
    int differ = 0;
    for (const TTextBox& box : reference.Texts) {
        // The clock's digits run on.
        if (Inside(clock, box.Area.Left, box.Area.Top))
            continue;
        const TRect area = Clipped(box.Area, reference.Frame);
        // These pixels are counted for the success message alone; they do not make the comparison
        // fail.
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                differ += real.Frame.Pixel(x, y) != reference.Frame.Pixel(x, y);
        const TRect shown = InkBox(real.Frame, reference.Frame, box);
        const TRect drawn = InkBox(reference.Frame, reference.Frame, box);
        const int offset = InkOffset(shown, drawn);
        largest = std::max(largest, offset);
        // A negative offset means that only one frame has ink here, which fails whatever the
        // tolerance.
        if (offset < 0 || offset > tolerance) {
            // Only the first bad box replaces the success result; later ones append to the same
            // failure, so the message lists them together.
            if (result)
                result = testing::AssertionFailure();
            result << "the text in " << Text(box.Area) << " has its ink in " << Text(shown) << " instead of "
                   << Text(drawn) << "; ";
        }
    }
    if (result)
        result << reference.Texts.size() << " text boxes' ink within " << largest << " pixels, " << differ
               << " pixels of theirs differ";
    return result;
}
