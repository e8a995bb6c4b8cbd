import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A count and the chevron at the end of a profile row: the number of a media kind, or a
// formatted subscriber count.
Row {
    id: root

    property string text

    spacing: Theme.profile.trailingGap

    AppText {
        objectName: "profileCountText"
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: Theme.bodyLarge.font
        color: Theme.colors.textSecondary
    }
    ProfileArrowTrailing {
        anchors.verticalCenter: parent.verticalCenter
    }
}
