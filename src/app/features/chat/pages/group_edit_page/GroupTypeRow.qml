import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// One choice of the group's type, marked when it is the chosen one.
SettingsRow {
    id: row

    property bool chosen: false

    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: chosen

    trailing: RadioButton {
        checked: row.chosen
        focusPolicy: Qt.NoFocus
        padding: 0
        palette.text: Theme.groups.accent
        palette.dark: Theme.groups.accent
        palette.mid: Theme.colors.outlineStrong
        palette.base: Theme.groups.cardFill
        onClicked: {
            checked = Qt.binding(() => row.chosen)
            row.clicked()
        }
    }
}
