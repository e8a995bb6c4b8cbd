import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The browser's more-options sheet: the page's title and address when it has a title, then
// "拷贝链接", "刷新" and the full-width "取消".
AppBottomSheet {
    id: sheet

    required property InAppBrowserViewModel model

    objectName: "inAppBrowserSheet"
    color: Theme.inAppBrowser.sheetFill
    radius: Theme.inAppBrowser.sheetRadius

    Column {
        width: parent.width
        spacing: Theme.spacing.xs

        Column {
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            visible: sheet.model.hasTitle
            bottomPadding: Theme.spacing.sm
            spacing: Theme.spacing.xs

            AppText {
                objectName: "inAppBrowserSheetTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: sheet.model.pageTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.inAppBrowser.sheetTitle.font
                color: Theme.inAppBrowser.sheetTitle.color
            }
            AppText {
                objectName: "inAppBrowserSheetUrl"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: sheet.model.currentUrl
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: Theme.inAppBrowser.sheetUrl.font
                color: Theme.inAppBrowser.sheetUrl.color
            }
        }
        InAppBrowserOption {
            objectName: "inAppBrowserCopy"
            width: parent.width
            glyph: "content_copy"
            text: "拷贝链接"
            onClicked: {
                sheet.close()
                sheet.model.copyLink()
            }
        }
        InAppBrowserOption {
            objectName: "inAppBrowserRefresh"
            width: parent.width
            glyph: "refresh"
            text: "刷新"
            onClicked: {
                sheet.close()
                sheet.model.reload()
            }
        }
        AppButton {
            objectName: "inAppBrowserCancel"
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            text: "取消"
            onClicked: sheet.close()
        }
    }
}
