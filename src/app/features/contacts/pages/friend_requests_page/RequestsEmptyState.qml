import QtQuick
import Lanmere.Core
import Lanmere.Kit

// No request under the chosen filter: an inbox badge, a title and a line about the filter.
Column {
    id: root

    property string title
    property string text

    topPadding: Theme.spacing.xxl
    bottomPadding: Theme.spacing.xxl
    spacing: Theme.spacing.sm

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.contacts.requestEmptyBadgeSize
        height: width
        radius: width / 2
        color: Theme.contacts.accentTint

        AppIcon {
            anchors.centerIn: parent
            width: 34
            height: 34
            glyph: "inbox"
            color: Theme.colors.accent
        }
    }
    AppText {
        objectName: "requestsEmptyTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.title
        font: Theme.contacts.requestEmptyTitle.font
        color: Theme.contacts.requestEmptyTitle.color
    }
    AppText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.text
        font: Theme.contacts.requestEmptyText.font
        color: Theme.contacts.requestEmptyText.color
    }
}
