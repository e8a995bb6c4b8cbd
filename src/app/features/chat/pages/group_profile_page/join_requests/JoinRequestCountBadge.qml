import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The end of the row that opens the join requests: the pending count in a red pill ("99+"
// above 99) and the chevron; the chevron alone while the count is unknown, failed or 0.
Row {
    id: badge

    required property JoinRequestCount counter

    spacing: Theme.spacing.xs

    Rectangle {
        objectName: "joinRequestCountPill"
        anchors.verticalCenter: parent.verticalCenter
        visible: badge.counter.count >= 1
        width: Math.max(height, pillText.implicitWidth + 2 * Theme.spacing.sm)
        height: Theme.groupProfile.pillHeight
        radius: height / 2
        color: Theme.groupProfile.dot

        AppText {
            id: pillText

            objectName: "joinRequestCountText"
            anchors.centerIn: parent
            text: badge.counter.badgeText
            font: Theme.groupProfile.pill.font
            color: Theme.groupProfile.onDot
        }
    }
    ProfileArrowTrailing {
        anchors.verticalCenter: parent.verticalCenter
    }
}
