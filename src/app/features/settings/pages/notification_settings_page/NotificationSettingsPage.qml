pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// Which events sound or vibrate, whether notifications show the text, the alert tone, and a
// reset to the defaults. Every change applies at once; the page keeps nothing of its own.
AppPage {
    id: root

    required embedded

    objectName: "notificationSettingsPage"
    viewModel: pageModel
    title: pageModel.title
    centerTitle: true
    hasTopBar: !embedded
    color: Theme.colors.surfaceGrouped

    NotificationSettingsViewModel {
        id: pageModel

        embedded: root.embedded
    }

    Flickable {
        id: list

        objectName: "notificationSettingsList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: sections.implicitHeight + Theme.spacing.xxl
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: sections

            x: Theme.spacing.lg
            width: list.width - 2 * Theme.spacing.lg
            topPadding: Theme.spacing.sm
            spacing: Theme.spacing.xs

            Repeater {
                model: pageModel.sections

                Column {
                    id: section

                    required property var modelData

                    width: sections.width

                    SettingsSectionHeader {
                        visible: text.length > 0
                        leftPadding: Theme.spacing.xs
                        text: section.modelData.title
                    }
                    Item {
                        width: parent.width
                        height: Theme.spacing.md
                        visible: section.modelData.title.length === 0
                    }
                    Rectangle {
                        width: parent.width
                        height: rows.implicitHeight
                        radius: Theme.radius.lg
                        color: Theme.colors.surface
                        clip: true

                        Column {
                            id: rows

                            width: parent.width

                            Repeater {
                                model: section.modelData.rows

                                Column {
                                    id: entry

                                    required property var modelData
                                    required property int index

                                    width: rows.width

                                    RowDivider {
                                        inset: Theme.spacing.lg
                                        visible: entry.index > 0
                                    }
                                    // One of the three shows; only the shown one carries its name.
                                    SettingsSwitchRow {
                                        readonly property bool shown: entry.modelData.kind === "switch"

                                        objectName: shown ? "notificationSwitch_" + entry.modelData.field : ""
                                        width: parent.width
                                        visible: shown
                                        text: entry.modelData.title
                                        subtitle: entry.modelData.subtitle ?? ""
                                        isOn: entry.modelData.on ?? false
                                        onToggled: on => pageModel.setSwitch(entry.modelData.field, on)
                                    }
                                    SettingsValueRow {
                                        readonly property bool shown: entry.modelData.kind === "tone"

                                        objectName: shown ? "notificationAlertTone" : ""
                                        width: parent.width
                                        visible: shown
                                        text: entry.modelData.title
                                        value: entry.modelData.value ?? ""
                                        onClicked: {
                                            pageModel.tapFeedback()
                                            picker.open()
                                        }
                                    }
                                    SettingsDestructiveRow {
                                        readonly property bool shown: entry.modelData.kind === "reset"

                                        objectName: shown ? "notificationReset" : ""
                                        width: parent.width
                                        visible: shown
                                        text: entry.modelData.title
                                        onClicked: {
                                            pageModel.tapFeedback()
                                            pageModel.confirmReset()
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AlertTonePicker {
        id: picker

        pageModel: pageModel
    }
}
