import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// A moment in the desktop shell's right panel: "动态详情" over the moment's detail page; the
// accent arrow closes the panel.
AppPage {
    id: root

    required property string momentId
    required property moment moment

    objectName: "desktopMomentDetailPanel"
    embedded: true
    title: "动态详情"
    centerTitle: true
    leading: IconButton {
        objectName: "momentDetailBack"
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/app/assets/icons/arrow_back.svg"
        icon.color: Theme.moments.accent
        tip: "返回"
        onClicked: root.closeRequested()
    }

    MomentPanelPage {
        objectName: "momentDetailPanelPage"
        anchors.fill: parent
        page: "MomentDetailPage"
        inputs: ({ moment: root.moment, showComments: false, isDesktop: true })
    }
}
