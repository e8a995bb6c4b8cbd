pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The download modes of one network row, in the current language; the stored mode carries a
// check. Choosing one stores it and closes the sheet.
AppBottomSheet {
    id: sheet

    required property DataStorageViewModel pageModel
    // The row it was opened for: {key, title, value, pickerTitle}.
    property var row: ({})

    function openFor(networkRow: var) {
        sheet.row = networkRow
        sheet.open()
    }

    objectName: "downloadModePicker"

    Column {
        width: sheet.width
        bottomPadding: Theme.spacing.lg

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            topPadding: Theme.spacing.xs
            bottomPadding: Theme.spacing.sm
            text: sheet.row.pickerTitle ?? ""
            font: Theme.titleMedium.font
            color: Theme.colors.textPrimary
        }
        Repeater {
            model: sheet.row.key ? sheet.pageModel.modeOptions(sheet.row.key) : []

            AppListRow {
                id: option

                required property var modelData
                required property int index

                objectName: "downloadMode_" + index
                width: parent.width
                implicitHeight: Theme.spacing.xxl + Theme.spacing.lg + Theme.spacing.xs
                leftPadding: Theme.spacing.lg
                rightPadding: Theme.spacing.lg
                text: modelData.label
                Accessible.checkable: true
                Accessible.checked: modelData.checked
                onClicked: {
                    sheet.pageModel.chooseMode(sheet.row.key, option.modelData.label)
                    sheet.close()
                }

                contentItem: Item { // qmllint disable deferred-property-id
                    AppText {
                        anchors.left: parent.left
                        anchors.right: check.left
                        anchors.rightMargin: Theme.spacing.sm
                        anchors.verticalCenter: parent.verticalCenter
                        text: option.modelData.label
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
                        visible: option.modelData.checked
                        glyph: "check"
                        color: Theme.colors.accent
                    }
                }
            }
        }
    }
}
