/*
 * Hashes keys to pick avatar colours and gives packed colours a new alpha.
 */
#include "core/theme/app_colors.h"

#include <cmath>

namespace lanmere {

quint32 AppColors::textHash(QStringView key)
{
    quint32 h = 0;
    for (QChar unit : key) {
        h += unit.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3FFFFFFFu;
    // An empty key leaves h at 0 and returns 1, which getAvatarColor() maps to index 1.
    return h == 0 ? 1 : h;
}

quint32 AppColors::getAvatarColor(QStringView key)
{
    return avatarColors[textHash(key) % avatarColors.size()];
}

QColor AppColors::withOpacity(quint32 rgb, double opacity)
{
    QColor color = QColor::fromRgba(rgb);
    color.setAlpha(int(std::lround(opacity * 255)));
    return color;
}

} // namespace lanmere
