import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The notice of a portal the server has not opened: a grey globe, the title and a small
// grey line under it, centred.
Item {
    id: root

    required property string title
    required property string message

    objectName: "portalUnavailable"

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.discover.sideMargin, Theme.discover.fallbackMaxWidth)
        spacing: Theme.spacing.sm

        AppIcon {
            objectName: "portalUnavailableGlobe"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.discover.globeSize
            height: Theme.discover.globeSize
            glyph: "globe"
            color: Theme.discover.globe
        }
        AppText {
            objectName: "portalUnavailableTitle"
            width: parent.width
            text: root.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: Theme.discover.noticeTitle.font
            color: Theme.discover.noticeTitle.color
        }
        AppText {
            objectName: "portalUnavailableMessage"
            width: parent.width
            text: root.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: Theme.discover.noticeMessage.font
            color: Theme.discover.noticeMessage.color
        }
    }
}
