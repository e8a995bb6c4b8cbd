import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One strip under the conversation's top bar: an icon, one line of text cut with an ellipsis,
// and a close icon; tinted over the surface, with a thin bottom border.
Rectangle {
    id: strip

    property string glyph
    property string text
    property color accent
    property color tint
    property string closeTip

    signal tapped
    signal closeTapped

    implicitHeight: 40
    color: Theme.surface

    Rectangle {
        anchors.fill: parent
        color: strip.tint
    }

    TapHandler {
        onTapped: strip.tapped()
    }

    AppIcon {
        id: icon

        x: 12
        width: 18
        height: 18
        anchors.verticalCenter: parent.verticalCenter
        glyph: strip.glyph
        color: strip.accent
    }

    AppText {
        objectName: strip.objectName + "Text"
        anchors.left: icon.right
        anchors.leftMargin: Theme.spacing.sm
        anchors.right: close.left
        anchors.rightMargin: Theme.spacing.xs
        anchors.verticalCenter: parent.verticalCenter
        text: strip.text
        maximumLineCount: 1
        elide: Text.ElideRight
        font: Theme.labelSmall.font
        color: Theme.colors.textPrimary
    }

    IconButton {
        id: close

        objectName: strip.objectName + "Close"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.xs
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        icon.source: "qrc:/app/assets/icons/close.svg"
        icon.width: 16
        icon.height: 16
        icon.color: strip.accent
        tip: strip.closeTip
        onClicked: strip.closeTapped()
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.outline
    }
}
