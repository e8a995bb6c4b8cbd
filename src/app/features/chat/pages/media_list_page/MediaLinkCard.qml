pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The links of one message on one card, a row each: the address in the accent (two lines at
// most) over the sender and date. A row copies its address. A message without a link takes no
// room at all.
Item {
    id: item

    required property string key
    required property var links
    required property string subtitle

    signal copied(string url)

    width: ListView.view ? ListView.view.width : 0
    height: item.links.length > 0 ? card.height + 2 * Theme.profileMedia.cardGap : 0
    visible: item.links.length > 0

    Rectangle {
        id: card

        objectName: "mediaLinks_" + item.key
        x: Theme.profileMedia.cardSideInset
        y: Theme.profileMedia.cardGap
        width: parent.width - 2 * Theme.profileMedia.cardSideInset
        height: column.height
        radius: Theme.profileMedia.cardRadius
        color: Theme.profileMedia.cardFill

        Column {
            id: column

            width: parent.width

            Repeater {
                model: item.links

                AppListRow {
                    id: linkRow

                    required property string modelData
                    required property int index

                    objectName: "mediaLink_" + item.key + "_" + index
                    width: column.width
                    text: modelData
                    leftPadding: Theme.profileMedia.cardPadding
                    rightPadding: Theme.profileMedia.cardPadding
                    topPadding: Theme.profileMedia.cardPadding
                    bottomPadding: Theme.profileMedia.cardPadding
                    implicitHeight: linkTexts.implicitHeight + topPadding + bottomPadding
                    onClicked: item.copied(linkRow.modelData)

                    background: Rectangle {
                        radius: Theme.profileMedia.cardRadius
                        color: linkRow.down ? Theme.colors.pressed : linkRow.hovered ? Theme.colors.hover : "transparent"
                        border.width: linkRow.visualFocus ? 2 : 0
                        border.color: Theme.profileMedia.accent
                    }
                    contentItem: Item { // qmllint disable deferred-property-id
                        AppIcon {
                            id: linkIcon

                            y: Theme.spacing.xxs
                            width: Theme.profileMedia.linkIconSize
                            height: width
                            glyph: "link"
                            color: Theme.profileMedia.accent
                        }
                        Column {
                            id: linkTexts

                            x: linkIcon.width + Theme.profileMedia.rowGap
                            width: parent.width - x
                            spacing: Theme.spacing.xxs

                            AppText {
                                objectName: "mediaLinkUrl"
                                width: parent.width
                                wrapMode: Text.WrapAnywhere
                                maximumLineCount: Theme.profileMedia.linkLines
                                elide: Text.ElideRight
                                text: linkRow.modelData
                                font: Theme.profileMedia.link.font
                                color: Theme.profileMedia.link.color
                            }
                            AppText {
                                width: parent.width
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                text: item.subtitle
                                font: Theme.profileMedia.rowSubtitle.font
                                color: Theme.profileMedia.rowSubtitle.color
                            }
                        }
                    }
                }
            }
        }
    }
}
