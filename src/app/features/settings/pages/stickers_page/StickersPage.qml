pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// Recent emojis, the built-in sticker packs installed and to install, three sticker switches,
// and the way to make a pack of one's own.
AppPage {
    id: root

    required embedded

    objectName: "stickersPage"
    viewModel: pageModel
    title: pageModel.texts.stickers_emoji
    centerTitle: true
    hasTopBar: !embedded
    color: Theme.colors.surfaceGrouped

    StickersViewModel {
        id: pageModel

        embedded: root.embedded
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppTabBar {
            id: tabs

            objectName: "stickersTabs"
            Layout.fillWidth: true
            titles: [pageModel.texts.installed, pageModel.texts.discover_more]
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            Flickable {
                id: installedTab

                objectName: "stickersInstalledTab"
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentHeight: installedColumn.implicitHeight + Theme.spacing.xxl
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                Column {
                    id: installedColumn

                    x: Theme.spacing.lg
                    width: installedTab.width - 2 * Theme.spacing.lg
                    spacing: Theme.spacing.sm

                    SettingsSectionHeader {
                        leftPadding: Theme.spacing.xs
                        text: pageModel.texts.recently_used
                    }
                    Rectangle {
                        width: parent.width
                        height: recents.implicitHeight + 2 * Theme.spacing.md
                        radius: Theme.radius.lg
                        color: Theme.colors.surface

                        Flow {
                            id: recents

                            x: Theme.spacing.md
                            y: Theme.spacing.md
                            width: parent.width - 2 * Theme.spacing.md
                            spacing: Theme.spacing.xxs

                            Repeater {
                                model: pageModel.recentEmojis

                                AbstractButton {
                                    id: recent

                                    required property var modelData
                                    required property int index

                                    objectName: "recentEmoji_" + index
                                    width: 44
                                    height: 44
                                    padding: Theme.spacing.xxs
                                    focusPolicy: Qt.StrongFocus
                                    Accessible.name: modelData.emoji
                                    onClicked: pageModel.tapEmoji(recent.index)

                                    background: StateLayer {
                                        control: recent
                                        radius: Theme.radius.md
                                    }
                                    // An emoji without an animation shows as its character (28 px in the cell).
                                    contentItem: VisibleLottie { // qmllint disable deferred-property-id
                                        asset: recent.modelData.asset
                                        fallbackText: recent.modelData.emoji
                                        fallbackPixelSize: 0.7 * width
                                    }
                                }
                            }
                        }
                    }
                    SettingsSectionHeader {
                        objectName: "stickersInstalledTitle"
                        leftPadding: Theme.spacing.xs
                        text: pageModel.installedTitle
                    }
                    Repeater {
                        model: pageModel.installedPacks

                        StickerPackCard {
                            required property var modelData

                            width: installedColumn.width
                            pack: modelData
                            onClicked: packSheet.show(modelData)
                            onOptionsRequested: optionsSheet.show(modelData)
                        }
                    }
                    Column {
                        objectName: "stickersEmpty"
                        width: parent.width
                        visible: pageModel.installedPacks.length === 0
                        topPadding: Theme.spacing.lg
                        spacing: Theme.spacing.sm

                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Theme.spacing.xxl * 2
                            height: width
                            glyph: "emoji_emotions"
                            color: Theme.colors.textMuted
                        }
                        AppText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "还没有安装贴纸包"
                            color: Theme.colors.textSecondary
                        }
                        AppTextButton {
                            objectName: "stickersGoDiscover"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "去发现更多"
                            onClicked: tabs.currentIndex = 1
                        }
                    }
                    SettingsSectionHeader {
                        leftPadding: Theme.spacing.xs
                        text: "设置"
                    }
                    Rectangle {
                        width: parent.width
                        height: switches.implicitHeight
                        radius: Theme.radius.lg
                        color: Theme.colors.surface
                        clip: true

                        Column {
                            id: switches

                            width: parent.width

                            Repeater {
                                model: [
                                    { name: "showAnimationOnSend", title: "发送贴纸时显示动画", on: pageModel.showAnimationOnSend },
                                    { name: "autoPlayStickers", title: "自动播放动态贴纸", on: pageModel.autoPlayStickers },
                                    { name: "emojiSuggestions", title: "表情包建议", on: pageModel.emojiSuggestions }
                                ]

                                Column {
                                    id: switchEntry

                                    required property var modelData
                                    required property int index

                                    width: switches.width

                                    RowDivider {
                                        inset: Theme.spacing.lg
                                        visible: switchEntry.index > 0
                                    }
                                    SettingsSwitchRow {
                                        objectName: "stickerSwitch_" + switchEntry.modelData.name
                                        width: parent.width
                                        text: switchEntry.modelData.title
                                        isOn: switchEntry.modelData.on
                                        onToggled: on => pageModel.setSwitch(switchEntry.modelData.name, on)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Flickable {
                id: discoverTab

                objectName: "stickersDiscoverTab"
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentHeight: discoverColumn.implicitHeight + Theme.spacing.xxl
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                Column {
                    id: discoverColumn

                    x: Theme.spacing.lg
                    width: discoverTab.width - 2 * Theme.spacing.lg
                    spacing: Theme.spacing.sm

                    SettingsSectionHeader {
                        leftPadding: Theme.spacing.xs
                        visible: pageModel.availablePacks.length > 0
                        text: pageModel.texts.available
                    }
                    Repeater {
                        model: pageModel.availablePacks

                        StickerPackCard {
                            required property var modelData

                            width: discoverColumn.width
                            pack: modelData
                            onClicked: packSheet.show(modelData)
                            onInstallRequested: pageModel.install(modelData.packId)
                        }
                    }
                    Column {
                        objectName: "stickersAllInstalled"
                        width: parent.width
                        visible: pageModel.availablePacks.length === 0
                        topPadding: Theme.spacing.xl
                        bottomPadding: Theme.spacing.lg
                        spacing: Theme.spacing.sm

                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Theme.spacing.xxl + Theme.spacing.md
                            height: width
                            glyph: "check_circle_outline"
                            color: Theme.colors.success
                        }
                        AppText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: pageModel.texts.all_packs_installed
                            color: Theme.colors.textSecondary
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: create.implicitHeight
                        radius: Theme.radius.lg
                        color: Theme.colors.surface
                        clip: true

                        SettingsValueRow {
                            id: create

                            objectName: "stickersCreatePack"
                            width: parent.width
                            glyph: "add_circle"
                            text: "新建贴纸包"
                            subtitle: "使用照片创建专属贴纸"
                            onClicked: pageModel.createStickerPack()
                        }
                    }
                }
            }
        }
    }

    StickerPackSheet {
        id: packSheet

        pageModel: pageModel
    }
    StickerPackOptionsSheet {
        id: optionsSheet

        pageModel: pageModel
        onPreviewRequested: pack => packSheet.show(pack)
    }
}
