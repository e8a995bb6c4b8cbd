/*
 * Works out bubble corners, the space kept for the time and the column's width from the arguments
 * alone, with no stored state.
 */
#include "bubble_geometry.h"

#include <algorithm>

namespace lanmere {

QVariantMap BubbleGeometry::Radii::toVariantMap() const
{
    return {{QStringLiteral("topLeft"), topLeft},
            {QStringLiteral("topRight"), topRight},
            {QStringLiteral("bottomLeft"), bottomLeft},
            {QStringLiteral("bottomRight"), bottomRight}};
}

BubbleGeometry::Radii BubbleGeometry::radii(bool isOutgoing, bool isFirstInGroup, bool isLastInGroup)
{
    Radii radii;
    // In the middle of an own run both right corners get 4 and the left ones keep 18; a lone
    // message stays round.
    const qreal upper = isFirstInGroup ? kRoundRadius : kJoinedRadius;
    const qreal lower = isLastInGroup ? kRoundRadius : kJoinedRadius;
    if (isOutgoing) {
        radii.topRight = upper;
        radii.bottomRight = lower;
    } else {
        radii.topLeft = upper;
        radii.bottomLeft = lower;
    }
    return radii;
}

int BubbleGeometry::timeReserve(bool isOutgoing, bool isEdited)
{
    if (isOutgoing)
        return isEdited ? 88 : 54;
    return isEdited ? 66 : 42;
}

qreal BubbleGeometry::columnMaxWidth(qreal windowWidth, qreal listWidth, bool withAvatarColumn)
{
    const qreal share = windowWidth * (withAvatarColumn ? 0.70 : 0.75);
    // With an avatar column, a 1000 px window and a 600 px list, the share is 700 but the room 600
    // - 16 - 40 = 544, which wins. A list under 56 px makes the room negative, hence the floor of
    // 0.
    const qreal room = listWidth - 2 * kSidePadding - (withAvatarColumn ? kAvatarColumn : 0);
    return std::max<qreal>(0, std::min(share, room));
}

} // namespace lanmere
