pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// Privacy and security: who sees what, how the account is secured, the sessions, automatic
// deletion, the blocked users and deleting the account. Embedded in the desktop panel it is the
// list alone.
AppPage {
    id: root

    required embedded

    objectName: "privacySettingsPage"
    viewModel: pageModel
    title: pageModel.texts.privacy ?? ""
    centerTitle: true
    hasTopBar: !embedded
    color: Theme.colors.surfaceGrouped

    PrivacySettingsViewModel {
        id: pageModel

        embedded: root.embedded
    }

    component SectionTitle: SettingsSectionHeader {
        leftPadding: Theme.spacing.lg + Theme.spacing.xs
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
    component Gap: Item {
        width: parent ? parent.width : 0
        height: Theme.privacy.sectionGap / 2
    }
    component ValueRow: SettingsValueRow {
        width: parent ? parent.width : 0
    }
    component SwitchRow: SettingsSwitchRow {
        width: parent ? parent.width : 0
    }
    component RedRow: SettingsRow {
        width: parent ? parent.width : 0
        titleColor: Theme.privacy.destructive
    }

    Flickable {
        id: list

        objectName: "privacyList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: sections.implicitHeight + Theme.privacy.bottomSpace
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: sections

            width: list.width
            topPadding: Theme.spacing.sm

            SectionTitle {
                objectName: "privacySectionTitle"
                text: pageModel.sectionTitles[0] ?? ""
            }
            SettingsCard {
                ValueRow {
                    objectName: "lastSeenRow"
                    text: pageModel.texts.online_status ?? ""
                    value: pageModel.lastSeen
                    onClicked: pageModel.openPicker(PrivacySettingsViewModel.LastSeenPicker)
                }
                ValueRow {
                    objectName: "phoneRow"
                    text: pageModel.texts.phone_number ?? ""
                    value: pageModel.phone
                    onClicked: pageModel.openPicker(PrivacySettingsViewModel.PhonePicker)
                }
                ValueRow {
                    objectName: "groupsRow"
                    text: pageModel.texts.groups ?? ""
                    value: pageModel.groups
                    onClicked: pageModel.openPicker(PrivacySettingsViewModel.GroupsPicker)
                }
                SwitchRow {
                    objectName: "phoneSearchRow"
                    text: "允许手机号搜索"
                    subtitle: "关闭后，其他用户无法通过手机号搜索到你"
                    isOn: pageModel.allowPhoneSearch
                    onToggled: on => pageModel.setAllowPhoneSearch(on)
                }
                SwitchRow {
                    objectName: "shortIdSearchRow"
                    text: "允许平台短号搜索"
                    subtitle: "关闭后，其他用户无法通过平台短号搜索到你"
                    isOn: pageModel.allowShortIdSearch
                    onToggled: on => pageModel.setAllowShortIdSearch(on)
                }
            }
            Note {
                text: pageModel.texts.privacy_hint ?? ""
            }

            Gap {}
            SectionTitle {
                objectName: "securitySectionTitle"
                text: pageModel.sectionTitles[1] ?? ""
            }
            SettingsCard {
                objectName: "securityCard"

                SwitchRow {
                    objectName: "twoStepRow"
                    text: pageModel.texts.two_step_verification ?? ""
                    subtitle: pageModel.texts.add_extra_protection ?? ""
                    isOn: pageModel.twoStep
                    onToggled: on => pageModel.setTwoStep(on)
                }
                SwitchRow {
                    objectName: "deviceLockRow"
                    text: "设备锁"
                    subtitle: "开启后，新设备登录需要短信验证手机号"
                    isOn: pageModel.deviceLock
                    onToggled: on => pageModel.setDeviceLock(on)
                }
                SwitchRow {
                    objectName: "biometricRow"
                    visible: pageModel.biometricShown
                    text: pageModel.texts.biometric_unlock ?? ""
                    subtitle: pageModel.texts.use_biometric_to_unlock ?? ""
                    isOn: pageModel.biometric
                    onToggled: on => pageModel.setBiometric(on)
                }
                ValueRow {
                    objectName: "appLockRow"
                    text: pageModel.texts.app_lock_password ?? ""
                    value: pageModel.appLockText
                    onClicked: pageModel.openPasscode()
                }
                ValueRow {
                    objectName: "autoLockRow"
                    text: pageModel.texts.auto_lock ?? ""
                    value: pageModel.autoLock
                    onClicked: pageModel.openPicker(PrivacySettingsViewModel.AutoLockPicker)
                }
                ValueRow {
                    objectName: "passwordChangeRow"
                    text: "短信修改登录密码"
                    value: "通过短信验证码修改"
                    onClicked: pageModel.openPasswordChange()
                }
            }

            Gap {}
            SectionTitle {
                objectName: "sessionsSectionTitle"
                text: pageModel.sectionTitles[2] ?? ""
            }
            SettingsCard {
                ValueRow {
                    objectName: "sessionsRow"
                    text: pageModel.texts.active_sessions ?? ""
                    value: pageModel.deviceCountText
                    onClicked: pageModel.openDevices()
                }
                RedRow {
                    objectName: "terminateOthersRow"
                    text: pageModel.texts.terminate_all_other_devices ?? ""
                    onClicked: pageModel.terminateOthers()
                }
            }

            Gap {}
            SectionTitle {
                objectName: "accountSectionTitle"
                text: pageModel.sectionTitles[3] ?? ""
            }
            SettingsCard {
                ValueRow {
                    objectName: "autoDeleteRow"
                    text: pageModel.texts.auto_delete_account ?? ""
                    value: pageModel.autoDelete
                    onClicked: pageModel.openPicker(PrivacySettingsViewModel.AutoDeletePicker)
                }
            }
            Note {
                text: pageModel.texts.auto_delete_hint ?? ""
            }
            Gap {}
            SettingsCard {
                ValueRow {
                    objectName: "blockedUsersRow"
                    text: pageModel.texts.blocked_users ?? ""
                    value: pageModel.blockedCountText
                    onClicked: pageModel.openBlockedUsers()
                }
            }
            Gap {}
            SettingsCard {
                RedRow {
                    objectName: "deleteAccountRow"
                    text: pageModel.texts.delete_my_account ?? ""
                    onClicked: pageModel.deleteAccount()
                }
            }
        }
    }

    PrivacyChoiceSheet {
        pageModel: pageModel
    }
    PasscodeDialog {
        passcode: pageModel.passcodeForm
    }
    TwoStepPasswordDialog {
        twoStep: pageModel.twoStepForm
    }
    PasswordChangeDialog {
        change: pageModel.passwordForm
    }
    DeleteAccountDialog {
        deletion: pageModel.deletionForm
    }
    DeletingDialog {
        shown: pageModel.deletionForm.deleting
    }
}
