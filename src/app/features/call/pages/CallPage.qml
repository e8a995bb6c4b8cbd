import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Call

// The one active call, full window: black without a call (and closed after that frame), the
// centred layout while it rings or for a voice call, the video layout once a video call is
// connected. It closes itself when the call ends.
AppPage {
    id: root

    // The pulse of the avatar and the status's dots: 0 → 1 each second from the first frame
    // on, while the call is not yet connected.
    property real pulse

    objectName: "callPage"
    hasTopBar: false
    hasBack: false
    color: Theme.call.videoScreen
    viewModel: pageModel
    focus: true

    CallPageViewModel {
        id: pageModel

        objectName: "callPageViewModel"
        window: root.Window.window
    }

    NumberAnimation on pulse {
        from: 0
        to: 1
        duration: 1000
        loops: Animation.Infinite
        running: pageModel.pulsing && Motion.enabled
    }

    CallCentredLayout {
        objectName: "callCentredLayout"
        anchors.fill: parent
        visible: pageModel.layout === "centred"
        model: pageModel
        pulse: root.pulse
    }

    CallVideoLayout {
        objectName: "callVideoLayout"
        anchors.fill: parent
        visible: pageModel.layout === "video"
        model: pageModel
    }
}
