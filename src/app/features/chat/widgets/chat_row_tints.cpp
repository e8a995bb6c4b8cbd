/*
 * Picks the chat row's colours, mostly straight from the theme roles, by a flag such as group,
 * muted or typing.
 */
#include "features/chat/widgets/chat_row_tints.h"

#include "core/theme/app_colors.h"

namespace lanmere {

QColor ChatRowTints::kindTag(const ColorRoles &colors, bool isGroup)
{
    return isGroup ? colors.successSoft : colors.infoSoft;
}

QColor ChatRowTints::kindTagText(const ColorRoles &colors, bool isGroup)
{
    return isGroup ? colors.onSuccessSoft : colors.onInfoSoft;
}

QColor ChatRowTints::unreadBadge(const ColorRoles &colors, bool isMuted)
{
    return isMuted ? colors.badgeMuted : colors.success;
}

QColor ChatRowTints::previewLine(const ColorRoles &colors, bool typing)
{
    return typing ? colors.info : QColor::fromRgba(AppColors::grey);
}

QColor ChatRowTints::mutedMark(const ColorRoles &colors)
{
    QColor faded = colors.textPrimary;
    // Replaces the role's own alpha instead of scaling it; working on a copy leaves the theme's
    // colour as it was.
    faded.setAlpha(97); // 38 %
    return faded;
}

} // namespace lanmere
