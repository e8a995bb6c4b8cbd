/*
 * Hashes text by xoring in each byte before multiplying; the unsigned product wraps modulo 2^64,
 * and the signed result may be negative.
 */
#include "core/utils/isar_utils.h"

namespace lanmere {

std::int64_t fastHash(QStringView text) noexcept
{
    constexpr std::uint64_t prime = 0x100000001b3ULL;
    std::uint64_t hash = 0x811c9dc5ULL;
    for (const QChar ch : text) {
        const std::uint16_t unit = ch.unicode();
        hash = (hash ^ (unit >> 8)) * prime;
        hash = (hash ^ (unit & 0xffu)) * prime;
    }
    return static_cast<std::int64_t>(hash);
}

} // namespace lanmere
