import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One of the card's plain views: an icon, a text, and one button.
Column {
    id: view

    property string glyph
    property color glyphColor
    property string text
    property string buttonText
    property string buttonKind: "outlined"
    property string buttonName

    signal pressed

    spacing: Theme.spacing.lg

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.devices.stateIconSize
        height: width
        glyph: view.glyph
        color: view.glyphColor
    }
    AppText {
        objectName: "stateText"
        width: parent.width
        text: view.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: Theme.bodyLarge.font
    }
    AppButton {
        objectName: view.buttonName
        anchors.horizontalCenter: parent.horizontalCenter
        height: Theme.devices.buttonHeight
        kind: view.buttonKind
        text: view.buttonText
        onClicked: view.pressed()
    }
}
