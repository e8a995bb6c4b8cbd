pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// How conversations look and behave: the message switches, the wallpaper and bubble colours
// with the font size, and the media switches. Every change applies and is stored at once; in
// the desktop panel the same rows show without a title bar.
AppPage {
    id: root

    required embedded

    objectName: "chatSettingsPage"
    viewModel: pageModel
    title: pageModel.texts.chat_settings ?? ""
    centerTitle: true
    hasTopBar: !embedded
    color: embedded ? "transparent" : Theme.colors.surfaceGrouped

    ChatSettingsViewModel {
        id: pageModel

        embedded: root.embedded
    }

    component SwitchCard: ProfileSection {
        id: card

        required property var switches

        width: parent.width

        Repeater {
            model: card.switches

            SettingsSwitchRow {
                required property var modelData

                objectName: "chatSettingsSwitch_" + modelData.field
                width: parent.width
                text: modelData.title
                subtitle: modelData.subtitle
                isOn: modelData.on
                onToggled: on => pageModel.setSwitch(modelData.field, on)
            }
        }
    }

    Flickable {
        id: list

        objectName: "chatSettingsList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: body.implicitHeight
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: body

            width: list.width
            bottomPadding: Theme.spacing.xxl

            SettingsSectionHeader {
                text: pageModel.texts.messages ?? ""
            }
            SwitchCard {
                switches: pageModel.messageSwitches
            }
            SettingsSectionHeader {
                text: pageModel.texts.appearance ?? ""
            }
            ProfileSection {
                width: parent.width

                SettingsRow {
                    objectName: "chatBackgroundTile"
                    width: parent.width
                    text: pageModel.texts.chat_background ?? ""
                    Accessible.description: pageModel.texts.custom_chat_background ?? ""
                    onClicked: backgroundPicker.open()
                    trailing: [
                        AppText {
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            text: pageModel.texts.custom_chat_background ?? ""
                            color: Theme.colors.textSecondary
                            font: Theme.bodyMedium.font
                        },
                        GradientFill {
                            objectName: "chatBackgroundSwatch"
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            width: Theme.appearance.backgroundTileSwatch
                            height: width
                            radius: Theme.radius.sm
                            colors: pageModel.backgroundSwatch
                        },
                        AppIcon {
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            width: Theme.spacing.lg + Theme.spacing.xs
                            height: width
                            glyph: "chevron_right"
                            color: Theme.colors.textMuted
                        }
                    ]
                }
                SettingsRow {
                    objectName: "bubbleColorTile"
                    width: parent.width
                    text: pageModel.texts.bubble_color ?? ""
                    Accessible.description: pageModel.texts.default ?? ""
                    onClicked: bubblePicker.open()
                    trailing: [
                        AppText {
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            text: pageModel.texts.default ?? ""
                            color: Theme.colors.textSecondary
                            font: Theme.bodyMedium.font
                        },
                        Rectangle {
                            objectName: "bubbleIncomingCircle"
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            width: Theme.appearance.bubbleTileCircle
                            height: width
                            radius: width / 2
                            color: pageModel.incomingColor
                            border.width: 1
                            border.color: Theme.appearance.swatchOutline
                        },
                        Rectangle {
                            objectName: "bubbleOutgoingCircle"
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            width: Theme.appearance.bubbleTileCircle
                            height: width
                            radius: width / 2
                            color: pageModel.outgoingColor
                            border.width: 1
                            border.color: Theme.appearance.swatchOutline
                        },
                        AppIcon {
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            width: Theme.spacing.lg + Theme.spacing.xs
                            height: width
                            glyph: "chevron_right"
                            color: Theme.colors.textMuted
                        }
                    ]
                }
                Column {
                    width: parent.width
                    padding: Theme.spacing.lg
                    spacing: Theme.spacing.sm

                    AppText {
                        text: pageModel.texts.font_size ?? ""
                        color: Theme.colors.textPrimary
                        font: Theme.bodyLarge.font
                    }
                    Row {
                        width: parent.width - 2 * parent.padding
                        spacing: Theme.spacing.sm

                        AppText {
                            id: small

                            anchors.verticalCenter: parent.verticalCenter
                            text: pageModel.texts.small ?? ""
                            color: Theme.colors.textSecondary
                            font.pixelSize: Theme.appearance.smallSampleSize
                        }
                        FontSizeSlider {
                            id: fontSlider

                            objectName: "fontSizeSlider"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - small.width - large.width - 2 * parent.spacing
                            from: pageModel.minFontSize
                            to: pageModel.maxFontSize
                            stepSize: pageModel.fontSizeStep
                            value: pageModel.fontSize
                            Accessible.name: pageModel.texts.font_size ?? ""
                            onMoved: pageModel.setFontSize(value)
                        }
                        AppText {
                            id: large

                            anchors.verticalCenter: parent.verticalCenter
                            text: pageModel.texts.large ?? ""
                            color: Theme.colors.textSecondary
                            font.pixelSize: Theme.appearance.largeSampleSize
                        }
                    }
                }
            }
            SettingsSectionHeader {
                text: pageModel.texts.media ?? ""
            }
            SwitchCard {
                switches: pageModel.mediaSwitches
            }
        }
    }

    BubbleColorPickerSheet {
        id: bubblePicker
    }
    BackgroundPickerSheet {
        id: backgroundPicker
    }
}
