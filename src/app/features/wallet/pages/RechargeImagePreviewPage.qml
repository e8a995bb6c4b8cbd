import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A picture of the recharge page (a method's QR code, the payment screenshot) whole over the
// dimmed page: the wheel and a pinch zoom it; a tap anywhere or Esc closes it.
AppPage {
    id: root

    required property string url

    objectName: "rechargeImagePreview"
    hasTopBar: false
    hasBack: false
    color: "transparent"
    focus: true
    Keys.onEscapePressed: Router.pop()
    Component.onCompleted: forceActiveFocus()

    ZoomView {
        objectName: "rechargePreviewZoom"
        anchors.fill: parent
        source: root.url
    }
    TapHandler {
        onTapped: Router.pop()
    }
}
