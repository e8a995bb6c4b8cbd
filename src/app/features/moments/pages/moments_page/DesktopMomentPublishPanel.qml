import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// Publishing a moment in the desktop shell's right panel; the page brings its own bar.
AppPage {
    objectName: "desktopMomentPublishPanel"
    embedded: true
    hasTopBar: false

    MomentPanelPage {
        anchors.fill: parent
        page: "MomentPublishPage"
        inputs: ({ isDark: Theme.dark, isDesktop: true })
    }
}
