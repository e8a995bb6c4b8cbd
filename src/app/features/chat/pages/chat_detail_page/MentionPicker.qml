pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The members matching the "@" query: a rounded box at most 256 px high, one row per member
// (avatar, coloured name, "@" + username, role badge); a row inserts its member.
Item {
    id: picker

    required property ChatComposer composer

    implicitHeight: Math.min(256, list.contentHeight) + 2 * Theme.spacing.xs

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.sm
        anchors.rightMargin: Theme.spacing.sm
        anchors.topMargin: Theme.spacing.xs
        anchors.bottomMargin: Theme.spacing.xs
        radius: Theme.radius.md
        color: Theme.colors.surfaceFloating
        border.width: 1
        border.color: Theme.colors.outline
        clip: true

        AppListView {
            id: list

            objectName: "mentionList"
            anchors.fill: parent
            model: picker.composer.mentions.model
            delegate: MentionPickerRow {
                id: mentionRow

                objectName: "mentionRow" + mentionRow.index
                width: ListView.view.width
                onClicked: picker.composer._insertMention(mentionRow.userId)
            }
        }
    }
}
