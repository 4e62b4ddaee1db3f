// The instance channel's message on any bytes: only our exact layout is taken, and what is
// taken encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/os/instancemessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TInstanceWire wire{};
    std::memcpy(wire.data(), data, size < wire.size() ? size : wire.size());
    if (std::optional<TInstanceMessage> message = DecodeInstanceMessage(wire)) {
        if (EncodeInstanceMessage(*message) != wire)
            std::abort();
    }
    // Any message of two integers survives the trip.
    TInstanceMessage sent{};
    std::memcpy(&sent.wParam, wire.data(), sizeof sent.wParam);
    std::memcpy(&sent.lParam, wire.data() + 4, sizeof sent.lParam);
    const std::optional<TInstanceMessage> back = DecodeInstanceMessage(EncodeInstanceMessage(sent));
    if (!back || back->wParam != sent.wParam || back->lParam != sent.lParam)
        std::abort();
    return 0;
}
