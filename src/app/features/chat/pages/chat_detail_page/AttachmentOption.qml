import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// One choice of an attachment sheet: a circle tinted with its colour holding its icon, or its
// picture when it has one (the icon again, else an error icon, when the picture cannot load),
// over its label in small grey text.
AbstractButton {
    id: option

    property string glyph
    property string imageAsset
    property string label
    property color color: Theme.colors.accent

    implicitWidth: Math.max(Theme.attachments.optionCircle, caption.implicitWidth)
    implicitHeight: Theme.attachments.optionCircle + Theme.attachments.optionLabelGap + caption.implicitHeight
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: option.label
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: circle

            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.attachments.optionCircle
            height: width
            radius: width / 2
            color: Qt.alpha(option.color, Theme.attachments.optionTint * (option.down ? 1.6 : option.hovered ? 1.3 : 1))
            border.width: option.visualFocus ? 2 : 0
            border.color: option.color

            Image {
                id: picture

                anchors.centerIn: parent
                width: Theme.attachments.optionImage
                height: width
                visible: option.imageAsset.length > 0 && status === Image.Ready
                source: option.imageAsset
                sourceSize.width: width * 2
                sourceSize.height: height * 2
                fillMode: Image.PreserveAspectFit
            }

            AppIcon {
                anchors.centerIn: parent
                width: Theme.attachments.optionIcon
                height: width
                visible: !picture.visible
                glyph: option.imageAsset.length > 0 && picture.status === Image.Error && option.glyph.length === 0
                       ? "error_outline" : option.glyph
                color: option.color
            }
        }

        AppText {
            id: caption

            anchors.top: circle.bottom
            anchors.topMargin: Theme.attachments.optionLabelGap
            anchors.horizontalCenter: parent.horizontalCenter
            text: option.label
            color: Theme.attachments.optionLabel
            font: Theme.bodySmall.font
        }
    }
}
