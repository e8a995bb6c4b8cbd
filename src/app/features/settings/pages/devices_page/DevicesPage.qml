pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The account's sessions: this device, linking a new one by QR code, the other sessions with a
// way to end one or all of them, and signing out. Pull down to load the list again.
AppPage {
    id: root

    required embedded

    objectName: "devicesPage"
    viewModel: pageModel
    title: pageModel.texts.devices ?? ""
    centerTitle: true
    hasTopBar: !embedded
    color: Theme.colors.surfaceGrouped

    DevicesViewModel {
        id: pageModel

        embedded: root.embedded
    }

    component SectionTitle: SettingsSectionHeader {
        leftPadding: Theme.spacing.lg + Theme.spacing.xs
        font.capitalization: Font.AllUppercase
    }
    component SettingsCard: ProfileSection {
        width: parent ? parent.width : 0
        backgroundColor: Theme.colors.surface
        dividerColor: Theme.colors.separator
    }
    component Note: AppText {
        width: parent ? parent.width : 0
        leftPadding: Theme.spacing.lg + Theme.spacing.xs
        rightPadding: Theme.spacing.lg + Theme.spacing.xs
        topPadding: Theme.spacing.xs
        wrapMode: Text.Wrap
        font: Theme.bodySmall.font
        color: Theme.colors.textSecondary
    }

    AppSpinner {
        objectName: "devicesLoading"
        anchors.centerIn: parent
        visible: pageModel.loading
    }

    Flickable {
        id: list

        objectName: "devicesList"
        anchors.fill: parent
        visible: !pageModel.loading
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: sections.implicitHeight + Theme.spacing.xxl
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: sections

            width: list.width
            topPadding: Theme.spacing.sm

            SectionTitle {
                text: pageModel.texts.current_device ?? ""
            }
            SettingsCard {
                SettingsRow {
                    objectName: "currentDeviceRow"
                    width: parent ? parent.width : 0
                    enabled: false // shown, not acted on
                    glyph: "phone_android"
                    text: pageModel.currentTitle
                    subtitle: pageModel.currentSubtitle
                    trailing: OnlineBadge {}
                }
            }

            SectionTitle {
                text: pageModel.texts.link_new_device ?? ""
            }
            SettingsCard {
                SettingsValueRow {
                    objectName: "linkDeviceRow"
                    width: parent ? parent.width : 0
                    glyph: "qr_code_scanner"
                    text: pageModel.texts.scan_qr_code ?? ""
                    subtitle: pageModel.texts.login_to_other_device ?? ""
                    onClicked: pageModel.linkDevice()
                }
            }
            Note {
                text: pageModel.texts.scan_qr_code_hint ?? ""
            }

            Item {
                width: parent.width
                height: sessionsTitle.implicitHeight

                SectionTitle {
                    id: sessionsTitle

                    width: parent.width - sessionCount.width
                    text: pageModel.texts.active_sessions ?? ""
                }
                AppText {
                    id: sessionCount

                    objectName: "sessionCount"
                    anchors.right: parent.right
                    anchors.baseline: sessionsTitle.baseline
                    rightPadding: Theme.spacing.lg + Theme.spacing.xs
                    text: pageModel.sessionCountText
                    font: Theme.labelSmall.font
                    color: Theme.colors.textSecondary
                }
            }
            SettingsCard {
                Repeater {
                    model: pageModel.sessions

                    SessionTile {
                        id: tile

                        width: parent ? parent.width : 0
                        closeTip: pageModel.texts.terminate ?? ""
                        onTerminateRequested: pageModel.terminate(tile.row.deviceId)
                        onSwipedAway: pageModel.swipeTerminate(tile.row.deviceId)

                        Connections {
                            function onSwipeReturned(deviceId: string) {
                                if (deviceId === tile.row.deviceId)
                                    tile.giveBack()
                            }

                            target: pageModel
                        }
                    }
                }
                SettingsRow {
                    objectName: "noOtherDevicesRow"
                    width: parent ? parent.width : 0
                    visible: pageModel.sessionCount === 0
                    enabled: false
                    glyph: "devices"
                    text: pageModel.texts.no_other_devices ?? ""
                }
            }
            Note {
                text: pageModel.texts.suspicious_device_hint ?? ""
            }

            Item {
                width: parent.width
                height: Theme.spacing.lg
                visible: terminateAllCard.visible
            }
            SettingsCard {
                id: terminateAllCard

                visible: pageModel.sessionCount > 0

                SettingsRow {
                    objectName: "terminateAllRow"
                    width: parent ? parent.width : 0
                    glyph: "delete_sweep"
                    titleColor: Theme.colors.warning
                    text: pageModel.texts.terminate_all_other_devices ?? ""
                    onClicked: pageModel.terminateAll()
                }
            }

            Item {
                width: parent.width
                height: Theme.spacing.lg
            }
            SettingsCard {
                SettingsDestructiveRow {
                    objectName: "logoutRow"
                    width: parent ? parent.width : 0
                    enabled: !pageModel.loggingOut
                    glyph: "logout"
                    glyphBusy: pageModel.loggingOut
                    text: (pageModel.loggingOut ? pageModel.texts.logging_out : pageModel.texts.logout) ?? ""
                    onClicked: pageModel.logout()
                }
            }
            Note {
                text: pageModel.texts.logout_hint ?? ""
            }
        }
    }

    PullToRefresh {
        target: list
        loading: pageModel.refreshing
        onRefresh: pageModel.refresh()
    }
}
