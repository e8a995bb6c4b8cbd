import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// The way into the store under the tabs: the search bar opens the shop, "我的表情" the
// user's packs.
Item {
    id: bar

    signal shopRequested()
    signal minePacksRequested()

    implicitHeight: 30

    AbstractButton {
        id: search
        objectName: "storeSearchEntry"
        anchors.left: parent.left
        anchors.right: mine.left
        anchors.rightMargin: Theme.spacing.xs
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: "搜索表情商店"
        onClicked: bar.shopRequested()

        background: Rectangle {
            radius: height / 2
            color: search.hovered || search.visualFocus ? Theme.colors.hover : Theme.colors.control
        }
        contentItem: Row {
            leftPadding: Theme.spacing.sm
            spacing: Theme.spacing.xs

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                color: Theme.colors.textMuted
                width: 16
                height: 16
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "搜索表情商店"
                font: Theme.caption.font
                color: Theme.colors.textMuted
            }
        }
    }

    AppTextButton {
        id: mine
        objectName: "myPacksEntry"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        topPadding: 0
        bottomPadding: 0
        text: "我的表情"
        Accessible.name: text
        onClicked: bar.minePacksRequested()
    }
}
