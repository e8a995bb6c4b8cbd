pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The routed settings home's about sheet: the product, its version and the two agreements.
// "评分" and "分享" are shown and do nothing yet.
AppBottomSheet {
    id: sheet

    objectName: "aboutSheet"

    AboutSheetViewModel {
        id: aboutModel
    }

    Column {
        width: sheet.width
        topPadding: Theme.spacing.md
        bottomPadding: Theme.spacing.xl
        spacing: Theme.spacing.sm

        Row {
            objectName: "aboutLoading"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: aboutModel.phase === "loading"
            spacing: Theme.spacing.sm

            AppSpinner {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.spacing.xl
                height: width
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: aboutModel.texts.loading ?? ""
                color: Theme.colors.textSecondary
                font: Theme.bodyMedium.font
            }
        }
        Image {
            objectName: "aboutLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.settingsHome.logoSize
            height: width
            visible: aboutModel.phase !== "loading"
            source: "qrc:/app/assets/logo.png"
            sourceSize.width: width * 2
            sourceSize.height: height * 2
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        AppText {
            objectName: "aboutName"
            width: parent.width
            visible: aboutModel.phase !== "loading"
            horizontalAlignment: Text.AlignHCenter
            text: aboutModel.name
            font: Theme.titleLarge.font
            color: Theme.colors.textPrimary
            elide: Text.ElideRight
        }
        AppText {
            objectName: "aboutVersion"
            width: parent.width
            visible: aboutModel.phase !== "loading"
            horizontalAlignment: Text.AlignHCenter
            text: aboutModel.versionLine
            font: Theme.bodyMedium.font
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
        }
        AppText {
            width: parent.width
            visible: aboutModel.phase === "known"
            horizontalAlignment: Text.AlignHCenter
            text: aboutModel.texts.tagline ?? ""
            font: Theme.bodyMedium.font
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: aboutModel.phase === "known"
            topPadding: Theme.spacing.sm
            spacing: Theme.spacing.xxl * 2

            Repeater {
                model: [{ name: "aboutRate", glyph: "star_outline", label: aboutModel.texts.rate ?? "" },
                        { name: "aboutShare", glyph: "share", label: aboutModel.texts.share ?? "" }]

                AppListRow {
                    id: action

                    required property var modelData

                    objectName: modelData.name
                    text: modelData.label
                    padding: Theme.spacing.sm
                    walksByArrows: false

                    contentItem: Column { // qmllint disable deferred-property-id
                        spacing: Theme.spacing.xs

                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Theme.settingsHome.aboutActionIconSize
                            height: width
                            glyph: action.modelData.glyph
                            color: Theme.colors.accent
                        }
                        AppText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: action.modelData.label
                            font: Theme.bodySmall.font
                            color: Theme.colors.textSecondary
                        }
                    }
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: aboutModel.phase === "known"
            spacing: Theme.spacing.sm

            AppTextButton {
                objectName: "aboutUserAgreement"
                text: aboutModel.texts.userAgreement ?? ""
                Accessible.name: text
                onClicked: {
                    sheet.close()
                    aboutModel.openUserAgreement()
                }
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "|"
                color: Theme.colors.textMuted
                font: Theme.bodySmall.font
            }
            AppTextButton {
                objectName: "aboutPrivacyPolicy"
                text: aboutModel.texts.privacyPolicy ?? ""
                Accessible.name: text
                onClicked: {
                    sheet.close()
                    aboutModel.openPrivacyPolicy()
                }
            }
        }
    }
}
