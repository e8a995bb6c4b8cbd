import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One button of a touch row's action strip: a coloured column with a white icon and label.
Rectangle {
    id: button

    property string glyph
    property string label
    property int iconSize: 22
    property int labelSize: Theme.captionSmall.size
    property int labelWeight: Font.Medium

    signal clicked()

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing.xs

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: button.iconSize
            height: button.iconSize
            glyph: button.glyph
            color: Theme.colors.onAccent
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.label
            font.pixelSize: button.labelSize
            font.weight: button.labelWeight
            color: Theme.colors.onAccent
        }
    }

    // Takes the press, so the row behind neither taps nor drags.
    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
