// The one message a second start sends to the running instance, as it travels on the
// wire: fixed size, little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

constexpr std::uint32_t kInstanceMagic = 0x4D49564C; // "LVIM"
constexpr std::uint16_t kInstanceProtocol = 1;
constexpr std::uint32_t kInstanceMessageNumber = 0x83FF;
constexpr std::size_t kInstanceMessageSize = 20;
constexpr std::uint8_t kInstanceAcknowledge = 0x06;

struct TInstanceMessage {
    int wParam = 0;
    int lParam = 0;
};

using TInstanceWire = std::array<std::uint8_t, kInstanceMessageSize>;

TInstanceWire EncodeInstanceMessage(const TInstanceMessage& message);
// Empty unless magic, protocol, reserved field and message number are exactly ours.
std::optional<TInstanceMessage> DecodeInstanceMessage(const TInstanceWire& wire);
