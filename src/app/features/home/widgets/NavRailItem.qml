import QtQuick
import QtQuick.Controls.impl
import Lanmere.Core
import Lanmere.Kit

// One rail entry: a 52-pixel tile with its picture (a web picture, else the icon), a tooltip
// of its label and an optional unread pill. The icon is an asset picture ("assets/icons/….png")
// when `iconPath` is given, else one of the line icons; both are tinted. A kit row: the label is
// its accessible name, Tab reaches it, Enter or Space picks it.
AppListRow {
    id: root

    required property bool active
    required property string label
    property string iconPath
    property string activeIconPath
    property string iconGlyph
    property string activeIconGlyph
    property string imageUrl
    property string badge

    signal tapped

    implicitWidth: 52
    implicitHeight: 60
    text: label
    selected: active
    onClicked: root.tapped()
    background: null

    Rectangle {
        id: tile

        y: 4
        width: 52
        height: 52
        radius: Theme.radius.md
        color: root.active ? Theme.colors.accentSoft : root.hovered ? Theme.colors.hover : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.colors.accent

        Image {
            id: picture

            objectName: root.objectName + "Image"
            anchors.centerIn: parent
            width: 24
            height: 24
            visible: root.imageUrl.length > 0 && status !== Image.Error
            source: root.imageUrl
            sourceSize.width: 48
            sourceSize.height: 48
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            opacity: root.active ? 1 : 0.78
        }

        IconImage {
            objectName: root.objectName + "Icon"
            anchors.centerIn: parent
            width: 24
            height: 24
            visible: !picture.visible
            source: root.iconPath.length > 0
                    ? "qrc:/app/" + (root.active && root.activeIconPath.length > 0 ? root.activeIconPath : root.iconPath)
                    : "qrc:/app/assets/icons/" + (root.active && root.activeIconGlyph.length > 0 ? root.activeIconGlyph : root.iconGlyph) + ".svg"
            sourceSize.width: 48
            sourceSize.height: 48
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            color: root.active ? Theme.accent : Qt.alpha(Theme.colors.textPrimary, 0.54)
        }

        Rectangle {
            objectName: root.objectName + "Badge"
            visible: root.badge.length > 0
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: Theme.spacing.sm
            anchors.rightMargin: Theme.spacing.sm
            width: Math.max(18, badgeText.implicitWidth + 10)
            height: badgeText.implicitHeight + 4
            radius: height / 2
            color: Theme.accent

            AppText {
                id: badgeText

                anchors.centerIn: parent
                text: root.badge
                color: Theme.onPrimary
                font: Theme.badge.font
            }
        }

        // Beside the rail (the tile sits 8 px in from its edge), clear of the neighbouring tiles.
        AppToolTip {
            objectName: root.objectName + "Tip"
            visible: root.hovered
            text: root.label
            x: parent.width + 12
            y: (parent.height - implicitHeight) / 2
        }
    }
}
