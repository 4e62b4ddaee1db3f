/*
 * Compresses pictures into runs of literal pixels and references to earlier pixels, in the form
 * vort_unpack reads. Packer walks one picture from start to end, searching only pixels already
 * passed, since the reader has just those when it meets a reference. A library is the packed
 * pictures one after another behind a table of offsets; each picture is packed by itself and can
 * be unpacked without the others.
 */
#include "cardsets/generator/pack.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>

#include "cardsets/unpack.h"

namespace {

using Pixel = std::uint32_t;

// Candidates looked at for each repeat: plenty for pictures of a few thousand pixels.
constexpr std::size_t candidatesTried = 64;

// One integer per pixel makes a comparison a single step: the bytes 1, 2, 3 become 0x030201.
std::vector<Pixel> pixelsOf(const std::vector<std::uint8_t>& bgr)
{
    std::vector<Pixel> pixels(bgr.size() / 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Pixel{bgr[3 * i]} | Pixel{bgr[3 * i + 1]} << 8 | Pixel{bgr[3 * i + 2]} << 16;
    return pixels;
}

// Greedy: at every pixel the longest repeat of two pixels or more among the one before, the
// one above and earlier places that start with the same two pixels; else a literal pixel.
class Packer {
public:
    Packer(const std::vector<std::uint8_t>& bgr, int width) : bgr_(bgr), pixels_(pixelsOf(bgr)), width_(width) {}

    // Pixels from literalsFrom up to at are passed but not yet written. For A B A B A B C in one
    // row, A B stays literal, the next four repeat at distance 2 and C is literal again: 7 + 3 + 4
    // = 14 bytes in place of 21.
    std::vector<std::uint8_t> run()
    {
        std::size_t literalsFrom = 0;
        std::size_t at = 0;
        while (at < pixels_.size()) {
            const Repeat repeat = longestRepeat(at);
            // A reference takes three bytes, as much as one literal pixel, so a repeat of one
            // pixel gains nothing.
            if (repeat.length < 2) {
                remember(at++);
                continue;
            }
            // Pending literals go out first, because the reader rebuilds the pixels strictly in
            // order.
            emitLiterals(literalsFrom, at);
            emitRepeat(repeat);
            // Pixels covered by the repeat are remembered too, so later repeats can start inside
            // it.
            for (std::size_t i = 0; i < repeat.length; ++i)
                remember(at++);
            literalsFrom = at;
        }
        emitLiterals(literalsFrom, at);
        return std::move(out_);
    }

private:
    struct Repeat {
        std::size_t distance = 0;
        std::size_t length = 0;
    };

    // Needs 1 <= distance <= at. The length may exceed the distance: at distance 1 a whole run of
    // one colour matches, the source overlapping the target, which vort_unpack copies correctly.
    std::size_t matchLength(std::size_t at, std::size_t distance) const
    {
        std::size_t n = 0;
        while (at + n < pixels_.size() && n < VORT_REPEAT_MAX && pixels_[at + n] == pixels_[at + n - distance])
            ++n;
        return n;
    }

    Repeat longestRepeat(std::size_t at) const
    {
        Repeat best;
        auto consider = [&](std::size_t distance) {
            if (distance == 0 || distance > at || distance > VORT_DISTANCE_MAX)
                return;
            const std::size_t length = matchLength(at, distance);
            // Only a longer match replaces the best, so among equals the one considered first
            // stays.
            if (length > best.length)
                best = {distance, length};
        };
        consider(1);
        consider(static_cast<std::size_t>(width_));
        if (at + 1 < pixels_.size()) {
            const auto it = earlier_.find(pairAt(at));
            if (it != earlier_.end()) {
                const std::vector<std::size_t>& places = it->second;
                const std::size_t first = places.size() > candidatesTried ? places.size() - candidatesTried : 0;
                // Newest places first, at most 64: of 100 places, 99 down to 36 are tried. Testing
                // before the decrement keeps the unsigned index from wrapping when first is 0.
                for (std::size_t i = places.size(); i-- > first;)
                    consider(at - places[i]);
            }
        }
        return best;
    }

    std::uint64_t pairAt(std::size_t at) const { return std::uint64_t{pixels_[at]} << 32 | pixels_[at + 1]; }

    // The last pixel starts no pair and is left out. Calls come in rising order of at, so each
    // list is sorted by position.
    void remember(std::size_t at)
    {
        if (at + 1 < pixels_.size())
            earlier_[pairAt(at)].push_back(at);
    }

    // Writes nothing for an empty range and splits one longer than VORT_LITERAL_MAX. The count is
    // stored less one, so 1 becomes 0.
    void emitLiterals(std::size_t from, std::size_t to)
    {
        while (from < to) {
            const std::size_t count = std::min<std::size_t>(to - from, VORT_LITERAL_MAX);
            out_.push_back(static_cast<std::uint8_t>(count - 1));
            out_.insert(out_.end(), bgr_.begin() + static_cast<std::ptrdiff_t>(3 * from),
                        bgr_.begin() + static_cast<std::ptrdiff_t>(3 * (from + count)));
            from += count;
        }
    }

    void emitRepeat(const Repeat& repeat)
    {
        // The reader subtracts 127 again: length 5 is stored as 132. The distance follows low byte
        // first, so 300 becomes 44, 1.
        out_.push_back(static_cast<std::uint8_t>(127 + repeat.length));
        out_.push_back(static_cast<std::uint8_t>(repeat.distance & 0xFF));
        out_.push_back(static_cast<std::uint8_t>(repeat.distance >> 8));
    }

    // Only a reference, so the caller's bytes must outlive the Packer.
    const std::vector<std::uint8_t>& bgr_;
    const std::vector<Pixel> pixels_;
    const int width_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> earlier_;
    std::vector<std::uint8_t> out_;
};

void appendOffset(std::vector<std::uint8_t>& out, std::size_t offset)
{
    if (offset > 0xFFFFFFFFu)
        throw std::length_error("packed pictures beyond 4 GB");
    // Lowest byte first on any machine: 1000 becomes 232, 3, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(offset >> shift));
}

} // namespace

std::vector<std::uint8_t> packPixels(const std::vector<std::uint8_t>& bgr, int width)
{
    return Packer(bgr, width).run();
}

std::vector<std::uint8_t> packLibrary(const std::vector<Picture>& pictures)
{
    std::vector<std::vector<std::uint8_t>> packed;
    for (const Picture& picture : pictures)
        packed.push_back(packPixels(picture.bgr, picture.width));
    std::vector<std::uint8_t> out;
    // One offset more than pictures: each picture ends where the next offset points, and the last
    // offset is the total size. With 56 pictures the first one starts at 4 * 57 = 228.
    std::size_t offset = 4 * (pictures.size() + 1);
    for (const std::vector<std::uint8_t>& p : packed) {
        appendOffset(out, offset);
        offset += p.size();
    }
    appendOffset(out, offset);
    for (const std::vector<std::uint8_t>& p : packed)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
