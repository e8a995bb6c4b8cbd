pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A centred notice of the user search: an icon over one to three lines, the first one
// stronger (the introduction, the error, the empty state).
Column {
    id: root

    property string glyph
    property color glyphColor: Theme.colors.textSecondary
    property var lines: []

    spacing: Theme.spacing.sm

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.contacts.errorIconSize * 1.5
        height: width
        glyph: root.glyph
        color: root.glyphColor
    }
    Repeater {
        model: root.lines

        AppText {
            required property string modelData
            required property int index

            objectName: "searchNoticeLine" + index
            width: root.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: modelData
            font: index === 0 ? Theme.contacts.emptyTitle.font : Theme.contacts.emptyHint.font
            color: index === 0 ? Theme.contacts.emptyTitle.color : Theme.contacts.emptyHint.color
        }
    }
}
