import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A built-in pack: its looping preview, name with the "内置" badge and sticker count; at the
// end "安装" for a pack not installed, or a more button for its options. A click elsewhere
// opens its stickers.
AppListRow {
    id: card

    required property var pack

    signal optionsRequested
    signal installRequested

    objectName: "stickerPack_" + pack.packId
    text: pack.name
    implicitHeight: Theme.spacing.xxl * 2 + Theme.spacing.lg
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.md

    background: Rectangle {
        color: Theme.colors.surface
        radius: Theme.radius.lg

        StateLayer {
            anchors.fill: parent
            control: card
            radius: parent.radius
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        VisibleLottie {
            id: preview

            anchors.verticalCenter: parent.verticalCenter
            width: Theme.spacing.xxl * 2 + Theme.spacing.xxs
            height: width
            asset: card.pack.previewAsset
            fallbackText: card.pack.previewEmoji
        }
        Column {
            anchors.left: preview.right
            anchors.leftMargin: Theme.spacing.md
            anchors.right: action.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            Row {
                width: parent.width
                spacing: Theme.spacing.xs

                AppText {
                    width: Math.min(implicitWidth, parent.width - badge.width - parent.spacing)
                    text: card.pack.name
                    elide: Text.ElideRight
                    font: Theme.titleSmall.font
                    color: Theme.colors.textPrimary
                }
                Rectangle {
                    id: badge

                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + Theme.spacing.sm
                    height: badgeText.implicitHeight + Theme.spacing.xxs
                    radius: Theme.radius.sm
                    visible: card.pack.builtIn
                    color: Theme.colors.accentSoft

                    AppText {
                        id: badgeText

                        anchors.centerIn: parent
                        text: "内置"
                        font: Theme.badge.font
                        color: Theme.colors.accent
                    }
                }
            }
            AppText {
                text: card.pack.countText
                font: Theme.bodySmall.font
                color: Theme.colors.textSecondary
            }
        }
        Item {
            id: action

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: card.pack.installed ? more.width : install.width
            height: Math.max(more.height, install.height)

            IconButton {
                id: more

                objectName: "stickerPackMore"
                anchors.centerIn: parent
                visible: card.pack.installed
                icon.source: "qrc:/app/assets/icons/more_vert.svg"
                tip: card.pack.name
                onClicked: card.optionsRequested()
            }
            AppButton {
                id: install

                objectName: "stickerPackInstall"
                anchors.centerIn: parent
                visible: !card.pack.installed
                text: "安装"
                Accessible.name: text + " " + card.pack.name
                onClicked: card.installRequested()
            }
        }
    }
}
