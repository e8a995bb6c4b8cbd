import QtQuick
import Lanmere.Core
import Lanmere.Kit

// What a list, sheet or card says when it has nothing to show: an icon over one centred line.
// `failed` tells a load that went wrong from one that found nothing.
Column {
    id: root

    property string text
    property bool failed: false
    property color color: root.failed ? Theme.colors.destructive : Theme.colors.textSecondary

    spacing: Theme.spacing.sm
    topPadding: Theme.spacing.lg
    bottomPadding: Theme.spacing.lg
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    AppIcon {
        objectName: "emptyStateIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.spacing.xl * 1.5
        height: width
        glyph: root.failed ? "error_outline" : "inbox"
        color: root.color
    }
    AppText {
        objectName: "emptyStateText"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.text
        color: root.color
        font: Theme.bodyMedium.font
    }
}
