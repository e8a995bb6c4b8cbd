import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The two steps of the registration: a dot per step joined by a line. A reached step is a
// filled accent dot with a check mark; a step still to come is a ring with its number.
Row {
    id: indicator

    property int currentStep: 0

    spacing: Theme.spacing.sm

    component StepDot: Rectangle {
        id: dot

        required property int step
        required property bool reached

        width: 32
        height: 32
        radius: width / 2
        color: reached ? Theme.accent : "transparent"
        border.width: 2
        border.color: reached ? Theme.accent : Theme.colors.outlineStrong

        AppIcon {
            objectName: "stepCheck" + dot.step
            anchors.centerIn: parent
            width: 18
            height: 18
            visible: dot.reached
            glyph: "check"
            color: Theme.colors.onAccent
        }

        AppText {
            objectName: "stepNumber" + dot.step
            anchors.centerIn: parent
            visible: !dot.reached
            text: dot.step + 1
            color: Theme.bodySmall.color
            font.pixelSize: Theme.bodySmall.size
            font.weight: Font.DemiBold
        }
    }

    StepDot {
        objectName: "stepDot0"
        step: 0
        reached: indicator.currentStep >= 0
    }

    Rectangle {
        objectName: "stepConnector"
        anchors.verticalCenter: parent.verticalCenter
        width: 60
        height: 2
        color: indicator.currentStep >= 1 ? Theme.accent : Theme.colors.outlineStrong
    }

    StepDot {
        objectName: "stepDot1"
        step: 1
        reached: indicator.currentStep >= 1
    }
}
