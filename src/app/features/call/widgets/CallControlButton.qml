import QtQuick
import QtQuick.Templates as T
import Lanmere.Core
import Lanmere.Kit

// A call screen's button: a rounded square with its icon, optionally a glow of its own colour
// and its label below. A highlighted button is white with a dark icon, a plain one dark with a
// white icon; the hang-up and answer buttons bring their own colour.
T.AbstractButton {
    id: button

    property string glyph
    property string label
    property bool highlighted: false
    property bool showsLabel: true
    property real size: Theme.call.controlSize
    property color fill: button.highlighted ? Theme.call.controlHighlighted : Theme.call.control
    property color iconColor: button.highlighted ? Theme.call.controlHighlightedIcon : Theme.call.controlIcon
    // Transparent: no glow.
    property color glow: "transparent"

    implicitWidth: Math.max(size, showsLabel ? caption.implicitWidth : 0)
    implicitHeight: size + (showsLabel ? Theme.spacing.sm + caption.implicitHeight : 0)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    text: label
    Accessible.name: label

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    // A button without its label below says it on hover.
    AppToolTip {
        visible: button.hovered && !button.showsLabel && button.label.length > 0
        text: button.label
    }

    SoftShadow {
        anchors.fill: face
        visible: button.glow.a > 0
        color: button.glow
        blur: button.size / 3
        radius: face.radius
    }

    Rectangle {
        id: face

        anchors.horizontalCenter: parent.horizontalCenter
        width: button.size
        height: button.size
        radius: Math.round(button.size * Theme.call.controlRadius / Theme.call.controlSize)
        color: button.fill

        StateLayer {
            anchors.fill: parent
            control: button
            tint: button.iconColor
            radius: parent.radius
        }

        AppIcon {
            anchors.centerIn: parent
            width: Math.round(button.size * 0.45)
            height: width
            glyph: button.glyph
            color: button.iconColor
        }
    }

    AppText {
        id: caption

        anchors.top: face.bottom
        anchors.topMargin: Theme.spacing.sm
        anchors.horizontalCenter: parent.horizontalCenter
        visible: button.showsLabel
        text: button.label
        color: Theme.call.secondaryText
        font: Theme.labelMedium.font
    }
}
