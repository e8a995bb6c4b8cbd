pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Wallet

// The four rows of a wallet keypad: 1 2 3 / 4 5 6 / 7 8 9 / corner 0 delete, where the corner
// is "." on the amount keypad and a blank on the password keypads. With `takesKeys` (the pay
// password keypads) the keyboard's digits and Backspace press these keys too; it then takes
// the focus.
GridLayout {
    id: keypad

    property string cornerKey
    property color accent: Theme.wallet.payAccent
    property bool takesKeys: false

    signal keyPressed(string key)

    focus: keypad.takesKeys
    Keys.enabled: keypad.takesKeys
    Keys.onPressed: event => {
        const key = KeypadKeyboard.keyFor(event.key, event.text)
        if (key === "")
            return
        event.accepted = true
        keypad.keyPressed(key)
    }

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
