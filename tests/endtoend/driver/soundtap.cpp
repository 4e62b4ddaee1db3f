#include "tests/endtoend/driver/soundtap.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TSoundTap::TSoundTap(std::string fifo) : path_(std::move(fifo))
{
    mkfifo(path_.c_str(), 0600);
    reader_ = std::thread([this] { Read(); });
}

TSoundTap::~TSoundTap()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // A writer of our own ends the reader's wait for one.
    const int wake = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (wake >= 0)
        close(wake);
    reader_.join();
    unlink(path_.c_str());
}

// Each device the program opens is a writer of its own: read them one after the other.
void TSoundTap::Read()
{
    std::vector<std::uint8_t> piece(16384);
    for (;;) {
        const int fd = open(path_.c_str(), O_RDONLY);
        if (fd < 0)
            return;
        ssize_t n = 0;
        while ((n = read(fd, piece.data(), piece.size())) > 0) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began_).count();
            std::lock_guard lock(mutex_);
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
        const auto offset = static_cast<std::size_t>(at - bytes_.begin());
        if (offset % 2 == 0) {
            const auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                                [](std::size_t o, const auto& p) { return o < p.first; });
            const auto& [start, ms] = *(piece - 1);
            // The piece came when it was written; its first byte came that much earlier.
            const double early = static_cast<double>(offset - start) / 2.0 / 44.1;
            return TFound{offset + samples.size(), ms + early};
        }
        ++at;
    }
}

std::vector<std::uint8_t> TSoundTap::DeviceSamples(std::span<const std::uint8_t> wave)
{
    std::vector<std::uint8_t> samples;
    SDL_RWops* bytes = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (bytes == nullptr || SDL_LoadWAV_RW(bytes, 1, &spec, &data, &length) == nullptr)
        return samples;
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, 44100);
    if (built >= 0) {
        // The conversion works in place and may need more room than the wave.
        samples.assign(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
        std::memcpy(samples.data(), data, length);
        std::size_t converted = length;
        if (built == 1) {
            cvt.buf = samples.data();
            cvt.len = static_cast<int>(length);
            converted = SDL_ConvertAudio(&cvt) == 0 ? static_cast<std::size_t>(cvt.len_cvt) : 0;
        }
        samples.resize(converted);
    }
    SDL_FreeWAV(data);
    samples.resize(samples.size() / 2 * 2);
    return samples;
}
