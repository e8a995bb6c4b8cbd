import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// One entry of the preview's menu: the label across the row, the icon at its right end; red
// when destructive. Highlighted while pressed (no hover highlight).
Item {
    id: row

    required property colorRoles colors
    property string label
    property string glyph
    property bool destructive: false
    property color textColour
    // The menu's rounded ends, which the highlight follows.
    property bool first: false
    property bool last: false
    readonly property color tint: destructive ? row.colors.destructive : textColour

    signal tapped()

    height: 46

    BubbleShape {
        anchors.fill: parent
        color: row.colors.pressed
        opacity: area.pressed ? 1 : 0
        topLeftRadius: row.first ? Theme.radius.md : 0
        topRightRadius: row.first ? Theme.radius.md : 0
        bottomLeftRadius: row.last ? Theme.radius.md : 0
        bottomRightRadius: row.last ? Theme.radius.md : 0

        Behavior on opacity {
            NumberAnimation {
                duration: Motion.duration(100)
                easing.type: Easing.OutQuad
            }
        }
    }

    Text {
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.lg
        anchors.right: icon.left
        anchors.rightMargin: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        elide: Text.ElideRight
        font: Theme.bodyMedium.font
        color: row.tint
    }
    AppIcon {
        id: icon

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.lg
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        glyph: row.glyph
        color: row.tint
    }

    MouseArea {
        id: area

        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }
}
