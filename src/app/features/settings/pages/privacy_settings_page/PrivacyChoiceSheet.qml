pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The privacy page's one picker: the header and choices of the row that opened it, a check on
// the current choice. It follows the view model: open while a picker is asked for.
AppBottomSheet {
    id: sheet

    required property PrivacySettingsViewModel pageModel

    objectName: "privacyChoiceSheet"
    radius: Theme.privacy.sheetRadius
    onClosed: sheet.pageModel.closePicker()

    Connections {
        function onPickerChanged() {
            if (sheet.pageModel.pickerOpen)
                sheet.open()
            else
                sheet.close()
        }

        target: sheet.pageModel
    }

    Column {
        width: sheet.width
        bottomPadding: Theme.spacing.lg

        AppText {
            objectName: "privacyChoiceHeader"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            topPadding: Theme.spacing.xs
            bottomPadding: Theme.spacing.sm
            leftPadding: Theme.spacing.lg
            rightPadding: Theme.spacing.lg
            wrapMode: Text.Wrap
            text: sheet.pageModel.pickerHeader
            font: Theme.titleMedium.font
            color: Theme.colors.textPrimary
        }
        Repeater {
            model: sheet.pageModel.pickerChoices

            AppListRow {
                id: option

                required property string modelData
                required property int index
                readonly property bool current: modelData === sheet.pageModel.pickerCurrent

                objectName: "privacyChoice_" + index
                width: parent.width
                implicitHeight: Theme.spacing.xxl + Theme.spacing.lg + Theme.spacing.xs
                leftPadding: Theme.spacing.lg
                rightPadding: Theme.spacing.lg
                text: modelData
                Accessible.checkable: true
                Accessible.checked: current
                onClicked: sheet.pageModel.choose(option.modelData)

                contentItem: Item { // qmllint disable deferred-property-id
                    AppText {
                        anchors.left: parent.left
                        anchors.right: check.left
                        anchors.rightMargin: Theme.spacing.sm
                        anchors.verticalCenter: parent.verticalCenter
                        text: option.modelData
                        elide: Text.ElideRight
                        font: Theme.bodyLarge.font
                        color: Theme.colors.textPrimary
                    }
                    AppIcon {
                        id: check

                        objectName: "privacyChoiceCheck"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.spacing.xl
                        height: width
                        visible: option.current
                        glyph: "check"
                        color: Theme.privacy.checkMark
                    }
                }
            }
        }
    }
}
