#pragma once

#include <array>

#include <QColor>
#include <QStringView>

namespace lanmere {

// Colours shared by every screen that are not part of a theme.
class AppColors
{
public:
    static constexpr quint32 accent = 0xFF6366F1;
    static constexpr quint32 white = 0xFFFFFFFF;
    static constexpr quint32 black = 0xFF000000;
    static constexpr quint32 grey = 0xFF8A8A8A;

    static constexpr std::array<quint32, 8> avatarColors{
        0xFFE17076, 0xFFECA749, 0xFF7BC862, 0xFF65AADD, 0xFFA695E7, 0xFFEE7AAE, 0xFF6EC9CB, 0xFFFAA774,
    };

    // The colour for an object (a user or chat id, a display name): the same on every start
    // and every device.
    static quint32 getAvatarColor(QStringView key);

    // One-at-a-time hash over the UTF-16 code units, 30 bits, never 0.
    static quint32 textHash(QStringView key);

    // `rgb` at `opacity` (0 to 1), as the themes' translucent roles write it.
    static QColor withOpacity(quint32 rgb, double opacity);
    // The same as ARGB, for text styles.
    static quint32 argbWithOpacity(quint32 rgb, double opacity) { return withOpacity(rgb, opacity).rgba(); }
};

} // namespace lanmere
