import QtQuick
import Lanmere.Kit
import Lanmere.Moments

// The user's moment notifications in the desktop shell's right panel.
AppPage {
    objectName: "desktopMomentNotificationsPanel"
    embedded: true
    hasTopBar: false

    MomentPanelPage {
        anchors.fill: parent
        page: "MomentNotificationsPage"
        inputs: ({ isDesktop: true })
    }
}
