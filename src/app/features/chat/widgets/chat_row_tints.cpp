#include "features/chat/widgets/chat_row_tints.h"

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
    return isMuted ? colors.textMuted : colors.success;
}

QColor ChatRowTints::previewLine(const ColorRoles &colors, bool typing)
{
    return typing ? colors.info : colors.textSecondary;
}

} // namespace lanmere
