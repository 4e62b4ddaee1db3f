/*
 * Records the sound stream written to a FIFO and finds given sounds in it. A thread appends what
 * it reads to one byte buffer and notes the offset and time of each piece. Find looks for exact
 * bytes and FindAlike for a similar waveform; both turn the offset of a match into a time through
 * those notes. DeviceSamples brings a WAV into the 16-bit mono 44100 Hz form that the searches
 * compare. The buffer, the notes and the stop flag are shared under one mutex.
 */
#include "tests/endtoend/driver/soundtap.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TSoundTap::TSoundTap(std::string fifo) : path_(std::move(fifo))
{
    // The FIFO must exist before the thread starts: Read gives up for good when its open fails.
    mkfifo(path_.c_str(), 0600);
    reader_ = std::thread([this] { Read(); });
}

TSoundTap::~TSoundTap()
{
    {
        // Set before the wake-up, because the reader tests the flag only after a writer has
        // closed.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // A writer of our own ends the reader's wait for one.
    const int wake = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    // Closing without writing gives the reader an end of file and adds no bytes.
    if (wake >= 0)
        close(wake);
    // The reader leaves its inner loop only once every writer has closed, so this waits for a
    // program that still holds the FIFO open.
    reader_.join();
    unlink(path_.c_str());
}

// Each device the program opens is a writer of its own: read them one after the other.
void TSoundTap::Read()
{
    std::vector<std::uint8_t> piece(16384);
    for (;;) {
        // Blocks until a writer opens the FIFO; read then returns 0 when the last one has closed
        // it.
        const int fd = open(path_.c_str(), O_RDONLY);
        if (fd < 0)
            return;
        ssize_t n = 0;
        while ((n = read(fd, piece.data(), piece.size())) > 0) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began_).count();
            // Locked only after read returns, so searches can run while the reader waits for
            // sound.
            std::lock_guard lock(mutex_);
            // Noted before the bytes are added, so it holds the piece's start. The starts begin at
            // 0 and rise, as the binary search in ArrivalMs needs.
            pieces_.emplace_back(bytes_.size(), ms);
            bytes_.insert(bytes_.end(), piece.begin(), piece.begin() + n);
        }
        close(fd);
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
    }
}

std::optional<TSoundTap::TFound> TSoundTap::Find(std::span<const std::uint8_t> samples, std::size_t from) const
{
    std::lock_guard lock(mutex_);
    if (samples.empty() || from >= bytes_.size())
        return std::nullopt;
    // Frames are 2 bytes: a match must start on one.
    auto at = bytes_.begin() + static_cast<std::ptrdiff_t>(from);
    while (true) {
        at = std::search(at, bytes_.end(), samples.begin(), samples.end());
        if (at == bytes_.end())
            return std::nullopt;
        // Offsets count from the start of the whole recording, not from the given start. The one
        // returned lies just past the match, so it can serve as the next search's start.
        const auto offset = static_cast<std::size_t>(at - bytes_.begin());
        if (offset % 2 == 0)
            return TFound{offset + samples.size(), ArrivalMs(offset)};
        // A match at byte 7 would straddle two frames, so the search resumes at byte 8.
        ++at;
    }
}

double TSoundTap::ArrivalMs(std::size_t offset) const
{
    // Finds the last piece starting at or before offset. The caller holds the lock, and offset
    // must lie within the recording. With pieces at 0 and 4096, offset 4978 falls in the second,
    // 882 bytes in: 441 samples, or 10 ms, are added to its time.
    const auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                        [](std::size_t o, const auto& p) { return o < p.first; });
    const auto& [start, ms] = *(piece - 1);
    // The piece came when it was written; its first byte came that much earlier.
    return ms + static_cast<double>(offset - start) / 2.0 / 44.1;
}

namespace {

std::vector<double> Samples(std::span<const std::uint8_t> bytes)
{
    // An odd last byte is left out.
    std::vector<double> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int16_t v = 0;
        std::memcpy(&v, bytes.data() + 2 * i, 2);
        samples[i] = v;
    }
    return samples;
}

// Pearson's correlation (-1 to 1) of a with b from at on, over a's length.
double Correlation(const std::vector<double>& a, const std::vector<double>& b, std::size_t at)
{
    // The caller makes sure that b holds a.size() samples from at on. Loudness does not matter: a
    // wave played at half volume still correlates at 1.
    const double n = static_cast<double>(a.size());
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double x = a[i];
        const double y = b[at + i];
        sa += x;
        sb += y;
        saa += x * x;
        sbb += y * y;
        sab += x * y;
    }
    const double spread = (saa - sa * sa / n) * (sbb - sb * sb / n);
    // A constant stretch such as silence has no spread; it counts as unlike instead of dividing by
    // zero.
    return spread > 0 ? (sab - sa * sb / n) / std::sqrt(spread) : 0;
}

constexpr std::size_t kBlock = 32; // samples of the loudness curve's step

// The loudness curve: the mean magnitude of each block of samples.
std::vector<double> Loudness(const std::vector<double>& samples)
{
    // Samples after the last full block are dropped: 100 samples give 3 blocks and leave out 4.
    std::vector<double> curve(samples.size() / kBlock);
    for (std::size_t i = 0; i < curve.size(); ++i)
        for (std::size_t k = 0; k < kBlock; ++k)
            curve[i] += std::abs(samples[i * kBlock + k]) / kBlock;
    return curve;
}

} // namespace

std::optional<TSoundTap::TFound> TSoundTap::FindAlike(std::span<const std::uint8_t> samples, std::size_t from,
                                                      double minimum) const
{
    std::lock_guard lock(mutex_);
    if (samples.size() < 2 || from >= bytes_.size())
        return std::nullopt;
    const std::vector<double> wave = Samples(samples);
    // Rounds down to a whole frame, so 7 becomes 6.
    const std::size_t base = from / 2 * 2;
    const std::vector<double> stream = Samples(std::span<const std::uint8_t>(bytes_).subspan(base));
    if (stream.size() < wave.size() + kBlock)
        return std::nullopt;
    // Where the loudness curves agree, the samples are compared: the wave's place is found
    // to the sample there.
    const std::vector<double> waveCurve = Loudness(wave);
    const std::vector<double> streamCurve = Loudness(stream);
    for (std::size_t block = 0; block + waveCurve.size() <= streamCurve.size(); ++block) {
        // The wave may start in the middle of a block, which blurs the curves' agreement, hence
        // the looser bound. A curve of one point has no spread and would correlate at 0, so such
        // short waves skip this test.
        if (waveCurve.size() > 1 && Correlation(waveCurve, streamCurve, block) < minimum - 0.2)
            continue;
        // Tries a block's length either side: block 3 covers samples 64 to 128. The condition
        // keeps the unsigned subtraction from wrapping at block 0.
        const std::size_t first = block * kBlock >= kBlock ? block * kBlock - kBlock : 0;
        for (std::size_t at = first; at <= block * kBlock + kBlock && at + wave.size() <= stream.size(); ++at)
            if (Correlation(wave, stream, at) >= minimum) {
                // The first place to reach the minimum is taken, even if a later one would agree
                // better.
                const std::size_t offset = base + 2 * at;
                return TFound{offset + samples.size(), ArrivalMs(offset)};
            }
    }
    return std::nullopt;
}

std::vector<std::uint8_t> TSoundTap::DeviceSamples(std::span<const std::uint8_t> wave)
{
    std::vector<std::uint8_t> samples;
    SDL_RWops* bytes = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the source itself, on failure too. An unreadable wave gives an empty
    // result, for which Find reports no match.
    if (bytes == nullptr || SDL_LoadWAV_RW(bytes, 1, &spec, &data, &length) == nullptr)
        return samples;
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, 44100);
    if (built >= 0) {
        // The conversion works in place and may need more room than the wave.
        samples.assign(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
        std::memcpy(samples.data(), data, length);
        std::size_t converted = length;
        // 1 means a conversion is needed; at 0 the wave already has the wanted form and the copied
        // bytes stand.
        if (built == 1) {
            cvt.buf = samples.data();
            cvt.len = static_cast<int>(length);
            converted = SDL_ConvertAudio(&cvt) == 0 ? static_cast<std::size_t>(cvt.len_cvt) : 0;
        }
        // Cuts the working room down to what the conversion produced, or to nothing if it failed.
        samples.resize(converted);
    }
    SDL_FreeWAV(data);
    samples.resize(samples.size() / 2 * 2);
    return samples;
}
