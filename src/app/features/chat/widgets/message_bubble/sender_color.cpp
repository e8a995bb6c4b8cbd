#include "sender_color.h"

#include <array>
#include <cstdint>

#include "core/utils/isar_utils.h"

namespace lanmere {

QColor senderColor(const QString &senderId)
{
    static constexpr std::array<QRgb, 8> kColors{0xFF4CAF50, 0xFF2196F3, 0xFFFF9800, 0xFFE91E63,
                                                 0xFF9C27B0, 0xFF00BCD4, 0xFFFF5722, 0xFF795548};
    const std::int64_t hash = fastHash(senderId);
    // |h| without overflow: the magnitude of the most negative value does not fit in 64 signed bits.
    const std::uint64_t magnitude = hash < 0 ? std::uint64_t(0) - std::uint64_t(hash) : std::uint64_t(hash);
    return QColor::fromRgba(kColors[magnitude % kColors.size()]);
}

} // namespace lanmere
