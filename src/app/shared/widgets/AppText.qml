import QtQuick
import Lanmere.Core

// Text of the client. Outside text (from the server or a peer) shows literally: plain text
// unless a caller asks for markup where the screen's rules allow it.
Text {
    textFormat: Text.PlainText
    color: Theme.onSurface
    font: Theme.bodyMedium.font
}
