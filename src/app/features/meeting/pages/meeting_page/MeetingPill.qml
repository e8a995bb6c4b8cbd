import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A fully rounded label of the meeting page: a small icon and a short semi-bold text.
Rectangle {
    id: pill

    property string glyph
    property alias text: label.text
    property color textColor: Theme.meeting.onPill

    implicitWidth: row.implicitWidth + 2 * Theme.spacing.sm
    implicitHeight: row.implicitHeight + 2 * Theme.spacing.xxs
    radius: height / 2
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spacing.xxs

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.meeting.pillIcon
            height: width
            visible: pill.glyph.length > 0
            glyph: pill.glyph
            color: pill.textColor
        }

        AppText {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            color: pill.textColor
            font.pixelSize: Theme.meeting.pillText
            font.weight: Font.DemiBold
            maximumLineCount: 1
        }
    }
}
