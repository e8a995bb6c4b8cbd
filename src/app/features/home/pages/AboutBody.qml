import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The about page's body: the information tile, the name, the version and a footer line.
Column {
    id: root

    required property string title
    required property string versionText

    readonly property color textColor: Theme.colors.textPrimary

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 100
        height: 100
        radius: Theme.radius.xxl
        color: Theme.colors.accentSoft

        AppIcon {
            anchors.centerIn: parent
            width: 48
            height: 48
            glyph: "info_outline"
            color: Theme.accent
        }
    }

    Item { width: 1; height: 20 }

    AppText {
        objectName: "aboutTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: root.title
        color: root.textColor
        font: Theme.pageTitle.font
    }

    Item { width: 1; height: 8 }

    AppText {
        objectName: "aboutVersion"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: root.versionText
        color: Qt.alpha(root.textColor, 0.54)
        font: Theme.bodySmall.font
    }

    Item { width: 1; height: 32 }

    AppText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: "安全、快速、跨平台的即时通讯"
        color: Qt.alpha(root.textColor, 0.38)
        font: Theme.caption.font
    }
}
