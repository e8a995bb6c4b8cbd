import QtQuick
import Lanmere.Portal

// The portal's website. Until the client embeds a web view, it shows the card that opens the
// site in the system browser, as the web view does when it cannot load.
Item {
    id: root

    required property string title
    required property string url
    required property bool isDesktop

    objectName: "customPortalContent"

    PortalExternalFallback {
        anchors.fill: parent
        title: root.title
        url: root.url
        isDesktop: root.isDesktop
        errorMessage: ""
    }
}
