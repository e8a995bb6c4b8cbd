import QtQuick
import Lanmere.Core
import Lanmere.Kit

// Text that fades its new wording in, so a change of plan reads as a change, not a jump.
AppText {
    id: root

    property int duration: Theme.membership.textChange

    wrapMode: Text.Wrap
    onTextChanged: if (Motion.enabled) fade.restart()

    NumberAnimation {
        id: fade

        target: root
        property: "opacity"
        from: 0
        to: 1
        duration: root.duration
        easing.type: Easing.OutCubic
    }
}
