import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A pill of the meeting card: a small outline icon and a short text.
Rectangle {
    id: tag

    property string glyph
    property alias text: label.text

    implicitWidth: row.implicitWidth + 2 * Theme.spacing.sm
    implicitHeight: row.implicitHeight + 2 * Theme.spacing.xxs
    radius: height / 2
    color: Theme.call.meetingTag

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spacing.xxs

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            glyph: tag.glyph
            color: Theme.call.secondaryText
        }

        AppText {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.call.secondaryText
            font: Theme.labelSmall.font
        }
    }
}
