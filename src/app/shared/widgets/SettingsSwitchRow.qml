import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A setting that is on or off: a click anywhere on the row, Enter or Space flips it. The row
// only asks (`toggled` with the new value); the view model owns `checked`.
SettingsRow {
    id: row

    property bool isOn: false

    signal toggled(bool on)

    checkable: false
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: isOn
    onClicked: row.toggled(!row.isOn)

    trailing: Switch {
        objectName: "settingsSwitch"
        checked: row.isOn
        focusPolicy: Qt.NoFocus
        padding: 0
        // The Basic style draws the track in `dark` when on and `midlight` when off.
        palette.dark: Theme.colors.accent
        palette.midlight: Theme.colors.control
        palette.highlight: Theme.colors.accent
        palette.mid: Theme.colors.outlineStrong
        palette.window: Theme.colors.paper
        // The row decides: a click on the switch is a click on the row.
        onClicked: {
            checked = Qt.binding(() => row.isOn)
            row.toggled(!row.isOn)
        }
    }
}
