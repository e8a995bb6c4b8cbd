#pragma once

#include <cstdint>
#include <type_traits>

namespace lanmere {

// The store keeps an enumeration as its member's position; a byte that is no member's
// position (a newer client's member, a damaged row) reads as the enumeration's fallback.
template <typename Enum>
struct StoredEnumTraits; // { static constexpr int count; static constexpr Enum fallback; }

template <typename Enum>
constexpr std::int64_t enumToByte(Enum value) noexcept
{
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<Enum>>(value));
}

template <typename Enum>
constexpr Enum enumFromByte(std::int64_t byte) noexcept
{
    using Traits = StoredEnumTraits<Enum>;
    if (byte < 0 || byte >= Traits::count)
        return Traits::fallback;
    return static_cast<Enum>(byte);
}

} // namespace lanmere
