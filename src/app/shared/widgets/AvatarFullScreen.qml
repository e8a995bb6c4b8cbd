import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A person's avatar enlarged over the page it was opened from, which stays drawn behind the
// dim (a see-through page: openAvatarFullScreen). The avatar grows from where it was on the
// window (`origin`, the profile header's avatar) to the centre, and goes back there before the
// page leaves; a click anywhere or Esc closes it.
FocusScope {
    id: root

    required property string name
    required property string avatar
    required property string userId
    // The avatar's rectangle on the window when the viewer opened; empty: it grows in place.
    required property rect origin

    readonly property real fullSize: Theme.profile.viewerAvatarSize
    readonly property rect centred: Qt.rect((width - fullSize) / 2, (height - fullSize) / 2, fullSize, fullSize)
    readonly property rect start: {
        if (root.origin.width <= 0 || root.origin.height <= 0)
            return Qt.rect(root.width / 2, root.height / 2, 0, 0)
        const local = root.mapFromItem(null, root.origin.x, root.origin.y)
        return Qt.rect(local.x, local.y, Math.min(root.origin.width, root.origin.height),
                       Math.min(root.origin.width, root.origin.height))
    }
    // 0 where the avatar started, 1 at the centre.
    property real progress: 0
    property bool closing: false

    function dismiss() {
        if (root.closing)
            return
        root.closing = true
        grow.stop()
        if (Motion.enabled) {
            shrink.start()
        } else {
            root.progress = 0
            Router.pop()
        }
    }

    objectName: "avatarViewer"
    focus: true
    Keys.onEscapePressed: root.dismiss()
    Component.onCompleted: {
        root.forceActiveFocus()
        if (Motion.enabled)
            grow.start()
        else
            root.progress = 1
    }

    NumberAnimation {
        id: grow

        target: root
        property: "progress"
        to: 1
        duration: Motion.duration(300)
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: shrink

        target: root
        property: "progress"
        to: 0
        duration: Motion.duration(300)
        easing.type: Easing.InCubic
        onFinished: Router.pop()
    }

    MouseArea {
        objectName: "avatarViewerArea"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: root.dismiss()
    }

    AvatarWidget {
        objectName: "viewerAvatar"
        x: root.start.x + (root.centred.x - root.start.x) * root.progress
        y: root.start.y + (root.centred.y - root.start.y) * root.progress
        size: root.start.width + (root.centred.width - root.start.width) * root.progress
        name: root.name
        avatarUrl: root.avatar
        userId: root.userId
    }
}
