pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The alert tones: a play button hears one without choosing it; a click on the row chooses
// it and closes the sheet.
AppBottomSheet {
    id: sheet

    required property NotificationSettingsViewModel pageModel

    objectName: "alertTonePicker"

    Column {
        width: sheet.width
        bottomPadding: Theme.spacing.lg

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            topPadding: Theme.spacing.xs
            text: sheet.pageModel.pickerTitle
            font: Theme.titleMedium.font
            color: Theme.colors.textPrimary
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            topPadding: Theme.spacing.xxs
            bottomPadding: Theme.spacing.sm
            text: sheet.pageModel.pickerHint
            font: Theme.bodySmall.font
            color: Theme.colors.textSecondary
        }
        Repeater {
            model: sheet.pageModel.tones

            AppListRow {
                id: tone

                required property var modelData
                required property int index

                objectName: "alertTone_" + index
                width: parent.width
                implicitHeight: Theme.spacing.xxl + Theme.spacing.lg + Theme.spacing.xs
                leftPadding: Theme.spacing.lg
                rightPadding: Theme.spacing.lg
                text: modelData.label
                Accessible.checkable: true
                Accessible.checked: modelData.selected
                onClicked: {
                    sheet.pageModel.chooseTone(tone.index)
                    sheet.close()
                }

                contentItem: Item { // qmllint disable deferred-property-id
                    IconButton {
                        id: play

                        objectName: "alertTonePlay_" + tone.index
                        anchors.verticalCenter: parent.verticalCenter
                        visible: tone.modelData.playable
                        icon.source: "qrc:/app/assets/icons/play_arrow.svg"
                        icon.color: Theme.colors.accent
                        tip: sheet.pageModel.pickerHint
                        Accessible.name: sheet.pageModel.pickerHint + " " + tone.modelData.label
                        onClicked: sheet.pageModel.previewTone(tone.index)
                    }
                    AppIcon {
                        anchors.centerIn: play
                        width: Theme.spacing.xl
                        height: width
                        visible: !tone.modelData.playable
                        glyph: "volume_off"
                        color: Theme.colors.textMuted
                    }
                    AppText {
                        anchors.left: play.right
                        anchors.leftMargin: Theme.spacing.md
                        anchors.right: check.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: tone.modelData.label
                        elide: Text.ElideRight
                        font: Theme.bodyLarge.font
                        color: Theme.colors.textPrimary
                    }
                    AppIcon {
                        id: check

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.spacing.xl
                        height: width
                        visible: tone.modelData.selected
                        glyph: "check"
                        color: Theme.colors.accent
                    }
                }
            }
        }
    }
}
