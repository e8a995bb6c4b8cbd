import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth

// A password field of the sign-in forms: the lock in front, dots until its eye shows the text.
AuthTextField {
    id: field

    property bool obscured: true

    glyph: "lock"
    echoMode: obscured ? TextInput.Password : TextInput.Normal
    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase

    trailing: IconButton {
        objectName: field.objectName.length > 0 ? field.objectName + "Eye" : ""
        width: 40
        height: 40
        focusPolicy: Qt.NoFocus
        icon.source: field.obscured ? "qrc:/app/assets/icons/visibility_off.svg"
                                    : "qrc:/app/assets/icons/visibility.svg"
        icon.color: Theme.bodySmall.color
        tip: field.obscured ? "显示密码" : "隐藏密码"
        onClicked: field.obscured = !field.obscured
    }
}
