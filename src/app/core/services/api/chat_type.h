#pragma once

#include <cstdint>

namespace lanmere {

// The kind of a conversation. The order is part of the stored and wire forms: the store keeps
// the position (0..2), the server sends the position plus one (1..3).
enum class ChatType : std::uint8_t {
    Private,
    Group,
    Channel,
};

inline constexpr int chatTypeToWire(ChatType type) noexcept
{
    return static_cast<int>(type) + 1;
}

// Any integer outside 1..3 is a private chat.
inline constexpr ChatType chatTypeFromWire(std::int64_t value) noexcept
{
    switch (value) {
    case 2:
        return ChatType::Group;
    case 3:
        return ChatType::Channel;
    default:
        return ChatType::Private;
    }
}

} // namespace lanmere
