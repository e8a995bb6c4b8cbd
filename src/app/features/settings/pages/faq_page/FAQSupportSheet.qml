import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The two ways to reach support; each copies its link or number and says so.
AppBottomSheet {
    id: sheet

    required property FaqViewModel pageModel

    objectName: "faqSupportSheet"

    Column {
        width: sheet.width
        bottomPadding: Theme.spacing.lg
        spacing: Theme.spacing.xs

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.spacing.xxl + Theme.spacing.sm
            height: width
            glyph: "headset"
            color: Theme.colors.accent
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: sheet.pageModel.texts.contact_support ?? ""
            font: Theme.titleMedium.font
            color: Theme.colors.textPrimary
        }
        AppText {
            x: Theme.spacing.xl
            width: parent.width - 2 * x
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            bottomPadding: Theme.spacing.sm
            text: sheet.pageModel.texts.support_description ?? ""
            font: Theme.bodySmall.font
            color: Theme.colors.textSecondary
        }
        SettingsValueRow {
            objectName: "faqOnlineSupport"
            width: parent.width
            glyph: "headset"
            text: sheet.pageModel.texts.online_support ?? ""
            subtitle: sheet.pageModel.texts.online_support_hint ?? ""
            onClicked: {
                sheet.close()
                sheet.pageModel.copyOnlineSupport()
            }
        }
        SettingsValueRow {
            objectName: "faqSupportAccount"
            width: parent.width
            glyph: "chat_bubble_outline"
            text: sheet.pageModel.texts.qq_support ?? ""
            subtitle: sheet.pageModel.supportAccountLine
            onClicked: {
                sheet.close()
                sheet.pageModel.copySupportAccount()
            }
        }
    }
}
