import QtQuick
import Lanmere.Kit

// A switch row of the editor: the icon, the title over its explanation, and the switch showing
// `value`. The row only asks (`toggled` with the new value); the editor decides.
SettingsSwitchRow {
    property bool value: false

    isOn: value
}
