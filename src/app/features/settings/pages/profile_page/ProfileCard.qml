import QtQuick
import Lanmere.Core

// One rounded card of the own-profile editor holding a field or rows, with an optional small
// grey hint below it.
Column {
    id: card

    property string hint
    default property alias content: box.data
    property real boxPadding: 0

    width: parent ? parent.width : 0
    spacing: Theme.spacing.xs + Theme.spacing.xxs

    Rectangle {
        id: box

        x: Theme.spacing.lg
        width: card.width - 2 * Theme.spacing.lg
        height: childrenRect.height
        radius: Theme.ownProfile.cardRadius
        color: Theme.ownProfile.card
        clip: true
    }
    Text {
        objectName: "profileHint"
        x: Theme.spacing.lg + Theme.ownProfile.hintIndent
        width: card.width - 2 * x
        visible: card.hint.length > 0
        text: card.hint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.ownProfile.hint.font
        color: Theme.ownProfile.hint.color
        lineHeight: Theme.ownProfile.hint.lineHeight
    }
}
