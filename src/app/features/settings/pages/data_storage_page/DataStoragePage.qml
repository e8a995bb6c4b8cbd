pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// What the client keeps on disk, with a way to empty its caches, and the download, saving and
// traffic options. Every option applies at once.
AppPage {
    id: root

    required embedded

    objectName: "dataStoragePage"
    viewModel: pageModel
    title: pageModel.texts.data_and_storage ?? ""
    centerTitle: true
    hasTopBar: !embedded
    color: Theme.colors.surfaceGrouped

    DataStorageViewModel {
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

    Flickable {
        id: list

        objectName: "dataStorageList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: sections.implicitHeight + Theme.spacing.xxl
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: sections

            width: list.width
            topPadding: Theme.spacing.sm

            SectionTitle {
                text: pageModel.texts.storage_title ?? ""
            }
            SettingsCard {
                StorageSummaryTile {
                    width: parent ? parent.width : 0
                    pageModel: pageModel
                }
                SettingsValueRow {
                    width: parent ? parent.width : 0
                    objectName: "manageStorageRow"
                    text: pageModel.texts.manage_storage_space ?? ""
                    onClicked: {
                        pageModel.tapFeedback()
                        pageModel.tapFeedback()
                        manageSheet.open()
                    }
                }
                SettingsValueRow {
                    width: parent ? parent.width : 0
                    objectName: "clearCacheRow"
                    text: pageModel.texts.clear_cache ?? ""
                    value: pageModel.calculating ? pageModel.texts.calculating ?? "" : pageModel.sizes.cache
                    loading: pageModel.clearing
                    onClicked: {
                        if (loading)
                            return
                        pageModel.tapFeedback()
                        pageModel.confirmClearCache()
                    }
                }
            }

            SectionTitle {
                text: pageModel.texts.auto_download_media_title ?? ""
            }
            SettingsCard {
                SettingsSwitchRow {
                    width: parent ? parent.width : 0
                    objectName: "autoDownloadPhoto"
                    text: pageModel.texts.images ?? ""
                    isOn: pageModel.autoDownloadPhoto
                    onToggled: on => pageModel.setSwitch("photo", on)
                }
                SettingsSwitchRow {
                    width: parent ? parent.width : 0
                    objectName: "autoDownloadVideo"
                    text: pageModel.texts.videos ?? ""
                    isOn: pageModel.autoDownloadVideo
                    onToggled: on => pageModel.setSwitch("video", on)
                }
                SettingsSwitchRow {
                    width: parent ? parent.width : 0
                    objectName: "autoDownloadFile"
                    text: pageModel.texts.files ?? ""
                    isOn: pageModel.autoDownloadFile
                    onToggled: on => pageModel.setSwitch("file", on)
                }
            }
            AppText {
                width: parent.width
                leftPadding: Theme.spacing.lg + Theme.spacing.xs
                rightPadding: Theme.spacing.lg
                topPadding: Theme.spacing.xs
                text: pageModel.texts.auto_download_hint ?? ""
                wrapMode: Text.Wrap
                font: Theme.bodySmall.font
                color: Theme.colors.textSecondary
            }

            SectionTitle {
                text: pageModel.texts.network_title ?? ""
            }
            SettingsCard {
                Repeater {
                    model: pageModel.networkRows

                    SettingsValueRow {
                        id: networkRow

                        required property var modelData

                        objectName: "networkRow_" + modelData.key
                        width: parent ? parent.width : 0
                        text: modelData.title
                        value: modelData.value
                        onClicked: {
                            pageModel.tapFeedback()
                            pageModel.tapFeedback()
                            modePicker.openFor(networkRow.modelData)
                        }
                    }
                }
            }

            SectionTitle {
                text: pageModel.texts.save_settings_title ?? ""
            }
            SettingsCard {
                SettingsSwitchRow {
                    width: parent ? parent.width : 0
                    objectName: "saveToGallery"
                    text: pageModel.texts.save_to_gallery ?? ""
                    subtitle: pageModel.texts.auto_save_to_gallery ?? ""
                    isOn: pageModel.saveToGallery
                    onToggled: on => pageModel.setSwitch("gallery", on)
                }
            }

            SectionTitle {
                text: pageModel.texts.data_usage_title ?? ""
            }
            SettingsCard {
                SettingsValueRow {
                    width: parent ? parent.width : 0
                    objectName: "networkUsageRow"
                    text: pageModel.texts.network_usage_stats ?? ""
                    value: pageModel.usageText
                    onClicked: {
                        pageModel.tapFeedback()
                        pageModel.tapFeedback()
                        usageSheet.open()
                    }
                }
                SettingsDestructiveRow {
                    width: parent ? parent.width : 0
                    objectName: "resetUsageRow"
                    text: pageModel.texts.reset_network_usage ?? ""
                    onClicked: {
                        pageModel.tapFeedback()
                        pageModel.confirmResetUsage()
                    }
                }
            }
        }
    }

    StorageManageSheet {
        id: manageSheet

        pageModel: pageModel
        onClearRequested: pageModel.confirmClearCache()
    }
    DownloadModePicker {
        id: modePicker

        pageModel: pageModel
    }
    NetworkUsageSheet {
        id: usageSheet

        pageModel: pageModel
    }
}
