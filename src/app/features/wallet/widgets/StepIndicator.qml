pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core

// The steps of the set-password page as bars: those up to the current one in the accent, the
// current one three times as wide.
Row {
    id: indicator

    property int count: 3
    property int current: 0
    property color accent: Theme.wallet.payAccent

    spacing: Theme.spacing.xs
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "第" + (indicator.current + 1) + "步，共" + indicator.count + "步"

    Repeater {
        model: indicator.count

        delegate: Rectangle {
            required property int index

            objectName: "stepBar_" + index
            width: index === indicator.current ? 3 * Theme.wallet.stepBar : Theme.wallet.stepBar
            height: 4
            radius: 2
            color: index <= indicator.current ? indicator.accent : Theme.wallet.stepIdle

            Behavior on width {
                NumberAnimation { duration: Motion.duration(200) }
            }
        }
    }
}
