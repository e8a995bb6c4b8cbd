import QtQuick
import Lanmere.Settings

// A field of the security dialogs: its label above the text, the typed text hidden unless
// `shown`.
OutlinedField {
    property bool shown: false

    width: parent ? parent.width : 0
    echoMode: shown ? TextInput.Normal : TextInput.Password
    inputMethodHints: shown ? Qt.ImhNone : Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
}
