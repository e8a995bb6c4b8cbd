pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The create options from the bottom: search users, new group, new channel, scan a QR code.
// A choice closes the sheet first, then is reported.
AppBottomSheet {
    id: sheet

    property var options: []

    signal chosen(int option)

    maxWidth: parent ? parent.width : 0
    bottomPadding: Theme.spacing.lg
    color: Theme.colors.surface

    Item {
        id: list

        readonly property real rowHeight: Theme.spacing.xxl * 2

        anchors.fill: parent
        implicitHeight: rows.count * rowHeight

        Repeater {
            id: rows

            model: sheet.options

            delegate: AppListRow {
                id: row

                required property var modelData
                required property int index

                objectName: "createOption_" + index
                y: index * height
                width: sheet.width
                height: list.rowHeight
                text: modelData.title
                onClicked: {
                    sheet.close()
                    sheet.chosen(index)
                }

                contentItem: Item { // qmllint disable deferred-property-id
                    Rectangle {
                        id: iconBox

                        x: Theme.spacing.lg
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        height: 44
                        radius: Theme.radius.md
                        color: Qt.alpha(row.modelData.colour, 0.15)

                        AppIcon {
                            anchors.centerIn: parent
                            width: 22
                            height: 22
                            glyph: row.modelData.glyph
                            color: row.modelData.colour
                        }
                    }
                    Column {
                        anchors.left: iconBox.right
                        anchors.leftMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spacing.xxs

                        AppText {
                            text: row.modelData.title
                            font: Theme.titleSmall.font
                            color: Theme.onSurface
                        }
                        AppText {
                            text: row.modelData.subtitle
                            font: Theme.labelSmall.font
                            color: Theme.colors.textSecondary
                        }
                    }
                }
            }
        }
    }
}
