pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core

// The four rows of a wallet keypad: 1 2 3 / 4 5 6 / 7 8 9 / corner 0 delete, where the corner
// is "." on the amount keypad and a blank on the password keypads. Physical keys are not
// taken: amounts and pay passwords come from these keys only.
GridLayout {
    id: keypad

    property string cornerKey
    property color accent: Theme.wallet.payAccent

    signal keyPressed(string key)

    columns: 3
    rowSpacing: Theme.spacing.sm
    columnSpacing: Theme.spacing.sm

    Repeater {
        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", keypad.cornerKey, "0", "delete"]

        delegate: KeypadKey {
            required property string modelData

            value: modelData
            accent: keypad.accent
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            onClicked: keypad.keyPressed(value)
        }
    }
}
