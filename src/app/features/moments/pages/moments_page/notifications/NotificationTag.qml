import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A small coloured tag on a tile ("私密", "视频", a comment's kind), with an optional icon.
Rectangle {
    id: tag

    property string glyph
    property string text

    implicitWidth: content.implicitWidth + 2 * Theme.spacing.xs
    implicitHeight: Math.max(content.implicitHeight, Theme.momentPages.smallIcon) + Theme.spacing.xxs * 2
    width: implicitWidth
    height: implicitHeight
    radius: Theme.momentPages.tagRadius

    Row {
        id: content

        anchors.centerIn: parent
        spacing: Theme.spacing.xxs

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.momentPages.smallIcon
            height: width
            visible: tag.glyph.length > 0
            glyph: tag.glyph
            color: Theme.momentPages.tag.color
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: tag.text
            font: Theme.momentPages.tag.font
            color: Theme.momentPages.tag.color
        }
    }
}
