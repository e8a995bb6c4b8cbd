import QtQuick
import Lanmere.Kit
import Lanmere.Moments

// The moment search in the desktop shell's right panel.
AppPage {
    objectName: "desktopMomentSearchPanel"
    embedded: true
    hasTopBar: false

    MomentPanelPage {
        anchors.fill: parent
        page: "MomentSearchPage"
        inputs: ({ isDesktop: true })
    }
}
