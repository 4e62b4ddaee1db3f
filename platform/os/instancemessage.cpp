/*
 * Converts between a message and its 20 wire bytes by shifting, so the byte order does not depend
 * on the machine. Both directions share the offsets below, and decoding checks the four fixed
 * fields before it reads either parameter.
 */
#include "platform/os/instancemessage.h"

namespace {

// Layout: magic u32, protocol u16, reserved u16 (0), message number u32, wParam i32, lParam i32.
constexpr std::size_t kMagicAt = 0;
constexpr std::size_t kProtocolAt = 4;
constexpr std::size_t kReservedAt = 6;
constexpr std::size_t kNumberAt = 8;
constexpr std::size_t kWParamAt = 12;
constexpr std::size_t kLParamAt = 16;

// Writes the lowest byte first: 0x83FF in 4 bytes becomes FF 83 00 00. The caller keeps at + bytes
// within the wire.
void Put(TInstanceWire& wire, std::size_t at, std::uint32_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        wire[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Get(const TInstanceWire& wire, std::size_t at, std::size_t bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(wire[at + i]) << (8 * i);
    return value;
}

} // namespace

TInstanceWire EncodeInstanceMessage(const TInstanceMessage& message)
{
    TInstanceWire wire{};
    Put(wire, kMagicAt, kInstanceMagic, 4);
    Put(wire, kProtocolAt, kInstanceProtocol, 2);
    Put(wire, kReservedAt, 0, 2);
    Put(wire, kNumberAt, kInstanceMessageNumber, 4);
    // The cast keeps the bit pattern: -1 travels as FF FF FF FF and decodes to -1 again.
    Put(wire, kWParamAt, static_cast<std::uint32_t>(message.wParam), 4);
    Put(wire, kLParamAt, static_cast<std::uint32_t>(message.lParam), 4);
    return wire;
}

std::optional<TInstanceMessage> DecodeInstanceMessage(const TInstanceWire& wire)
{
    if (Get(wire, kMagicAt, 4) != kInstanceMagic || Get(wire, kProtocolAt, 2) != kInstanceProtocol
        || Get(wire, kReservedAt, 2) != 0 || Get(wire, kNumberAt, 4) != kInstanceMessageNumber)
        return std::nullopt;
    return TInstanceMessage{static_cast<int>(Get(wire, kWParamAt, 4)), static_cast<int>(Get(wire, kLParamAt, 4))};
}
