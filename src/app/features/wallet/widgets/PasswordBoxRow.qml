pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// Six password boxes: filled ones tinted with a dot that fades in, the next one ringed in the
// accent at half strength, the rest in grey; red borders while `error`. No digit is drawn.
Row {
    id: row

    property int filledCount
    property int length: 6
    property bool error: false

    spacing: Theme.wallet.boxGap
    Accessible.role: Accessible.StaticText
    Accessible.name: "已输入" + row.filledCount + "位，共" + row.length + "位"

    Repeater {
        model: row.length

        delegate: Rectangle {
            id: box

            required property int index
            readonly property bool filled: index < row.filledCount
            readonly property bool next: index === row.filledCount

            objectName: "passwordBox_" + index
            width: Theme.wallet.box
            height: width
            radius: Theme.wallet.boxRadius
            color: filled ? Theme.wallet.boxFilledTint : Theme.wallet.boxFill
            border.width: filled || next || row.error ? 2 : 1
            border.color: row.error ? Theme.colors.destructive
                          : filled ? Theme.wallet.payAccent
                          : next ? Qt.alpha(Theme.wallet.payAccent, 0.5) : Theme.wallet.boxBorder

            Behavior on color {
                ColorAnimation { duration: Motion.duration(Theme.wallet.dotFade) }
            }
            Behavior on border.color {
                ColorAnimation { duration: Motion.duration(Theme.wallet.dotFade) }
            }

            SoftShadow {
                anchors.fill: parent
                z: -1
                visible: box.filled
                radius: box.radius
                color: Theme.wallet.boxShadow
            }

            Rectangle {
                objectName: "passwordDot_" + box.index
                anchors.centerIn: parent
                width: Theme.wallet.dot
                height: width
                radius: width / 2
                opacity: box.filled ? 1 : 0
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.wallet.gradientStart }
                    GradientStop { position: 1; color: Theme.wallet.gradientEnd }
                }

                Behavior on opacity {
                    NumberAnimation { duration: Motion.duration(Theme.wallet.dotFade) }
                }
            }
        }
    }
}
