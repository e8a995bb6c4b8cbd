import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Portal

// The card that opens the portal in the system browser: at most 420 wide, centred at the top,
// with the title, the error text when there is one and the "直接打开" button.
Item {
    id: root

    required property string title
    required property string url
    required property bool isDesktop
    required property string errorMessage

    objectName: "portalExternalFallback"

    PortalFallbackViewModel {
        id: fallbackModel

        objectName: "portalFallbackViewModel"
        title: root.title
        url: root.url
        errorMessage: root.errorMessage
    }

    Rectangle {
        id: card

        objectName: "portalFallbackCard"
        x: Math.round((parent.width - width) / 2)
        y: root.isDesktop ? Theme.discover.fallbackTopDesktop : Theme.discover.fallbackTop
        width: Math.max(0, Math.min(parent.width - 2 * Theme.discover.fallbackSide, Theme.discover.fallbackMaxWidth))
        height: content.height + 2 * Theme.discover.fallbackPadding
        radius: Theme.discover.cardRadius
        color: Theme.discover.cardFill
        border.width: 1
        border.color: Theme.discover.cardBorder

        Column {
            id: content

            x: Theme.discover.fallbackPadding
            y: Theme.discover.fallbackPadding
            width: card.width - 2 * Theme.discover.fallbackPadding
            spacing: Theme.discover.gap

            AppText {
                objectName: "portalFallbackTitle"
                width: parent.width
                text: fallbackModel.shownTitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: Theme.discover.fallbackTitle.font
                color: Theme.discover.fallbackTitle.color
            }
            AppText {
                objectName: "portalFallbackError"
                width: parent.width
                visible: fallbackModel.showsError
                text: root.errorMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.discover.fallbackError.font
                color: Theme.discover.fallbackError.color
            }
            AppButton {
                objectName: "portalOpenButton"
                width: parent.width
                height: Theme.discover.buttonHeight
                glyph: "open_in_new"
                text: fallbackModel.openText
                onClicked: fallbackModel.openPortal()
            }
        }
    }
}
