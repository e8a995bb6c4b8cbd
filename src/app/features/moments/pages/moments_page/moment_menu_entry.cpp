/*
 * Builds the menu for a moment: its owner can make it private or delete it, others can hide it,
 * block the person's moments or report it. The row flagged true comes last in both.
 */
#include "features/moments/pages/moments_page/moment_menu_entry.h"

namespace lanmere {

QList<MomentMenuEntry> MomentMenuEntry::forMoment(bool isOwnMoment)
{
    if (isOwnMoment) {
        return {{QStringLiteral("private"), QStringLiteral("设为私密"), QStringLiteral("lock"), false},
                {QStringLiteral("delete"), QStringLiteral("删除"), QStringLiteral("delete"), true}};
    }
    return {{QStringLiteral("hide"), QStringLiteral("屏蔽此动态"), QStringLiteral("visibility_off"), false},
            {QStringLiteral("block"), QStringLiteral("屏蔽此人动态"), QStringLiteral("block"), false},
            {QStringLiteral("report"), QStringLiteral("举报"), QStringLiteral("flag"), true}};
}

} // namespace lanmere
