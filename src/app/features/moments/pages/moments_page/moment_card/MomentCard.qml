pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// A moment across the list's width: the author with the visibility and age, the text, the
// pictures, the topics and the like, comment and share buttons. The author leads to the
// profile, a picture to the viewer, the rest of the card to the detail page. It shows the
// moment it is given: a like is its owner's (`like`), and `more` is offered only with
// `moreEnabled`.
Rectangle {
    id: card

    required property moment moment
    property bool isDark: Theme.dark
    property bool moreEnabled: false

    signal like
    signal more

    implicitHeight: column.height + 2 * Theme.momentPages.cardPadding
    height: implicitHeight
    radius: Theme.momentPages.cardRadius
    color: Theme.momentPages.cardFill
    border.width: Theme.dividerThickness
    border.color: Theme.momentPages.cardBorder
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: card.moment.userName + " " + card.moment.content

    Keys.onReturnPressed: cardModel.openDetail(false)
    Keys.onSpacePressed: cardModel.openDetail(false)

    MomentCardModel {
        id: cardModel

        objectName: "momentCardModel"
        moment: card.moment
    }

    TapHandler {
        onTapped: cardModel.openDetail(false)
    }

    Column {
        id: column

        x: Theme.momentPages.cardPadding
        y: Theme.momentPages.cardPadding
        width: card.width - 2 * Theme.momentPages.cardPadding
        spacing: Theme.spacing.md

        Item {
            objectName: "momentCardHeader"
            width: column.width
            height: Theme.momentPages.cardAvatar

            // The header is not a way into the detail.
            MouseArea {
                anchors.fill: parent
            }
            MouseArea {
                objectName: "momentCardAuthor"
                width: author.x + Math.max(name.x + name.width + Theme.spacing.xs + visibilityIcon.width, time.implicitWidth)
                height: parent.height
                cursorShape: Qt.PointingHandCursor
                Accessible.role: Accessible.Button
                Accessible.name: card.moment.userName
                onClicked: cardModel.openProfile()
            }
            AvatarWidget {
                id: avatar

                objectName: "momentCardAvatar"
                anchors.verticalCenter: parent.verticalCenter
                size: Theme.momentPages.cardAvatar
                name: card.moment.userName
                avatarUrl: card.moment.avatarUrl
                userId: card.moment.userId
            }
            Column {
                id: author

                anchors.left: avatar.right
                anchors.leftMargin: Theme.spacing.md
                anchors.verticalCenter: parent.verticalCenter
                width: moreButton.x - x - Theme.spacing.sm
                spacing: Theme.spacing.xxs

                Row {
                    spacing: Theme.spacing.xs

                    AppText {
                        id: name

                        objectName: "momentCardName"
                        width: Math.min(implicitWidth, author.width - visibilityIcon.width - parent.spacing)
                        text: card.moment.userName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.momentPages.name.font
                        color: Theme.momentPages.name.color
                    }
                    AppIcon {
                        id: visibilityIcon

                        objectName: "momentCardVisibility"
                        anchors.verticalCenter: name.verticalCenter
                        width: Theme.momentPages.visibilityIcon
                        height: width
                        glyph: cardModel.visibilityGlyph
                        color: Theme.momentPages.muted
                    }
                }
                AppText {
                    id: time

                    objectName: "momentCardTime"
                    text: cardModel.timeText
                    font: Theme.momentPages.meta.font
                    color: Theme.momentPages.meta.color
                }
            }
            IconButton {
                id: moreButton

                objectName: "momentCardMore"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: card.moreEnabled
                icon.source: "qrc:/app/assets/icons/more_horiz.svg"
                icon.color: Theme.momentPages.muted
                tip: "更多"
                onClicked: card.more()
            }
        }

        AnimatedEmojiText {
            objectName: "momentCardText"
            width: column.width
            visible: card.moment.content.length > 0
            text: card.moment.content
            emojiSize: 20
            font: Theme.momentPages.body.font
            color: Theme.momentPages.body.color
        }

        MomentMediaBlock {
            objectName: "momentCardMedia"
            width: column.width
            height: implicitHeight
            model: cardModel
            onOpened: index => cardModel.openImageViewer(index)
        }

        Flow {
            objectName: "momentCardTopics"
            width: column.width
            visible: cardModel.topics.length > 0
            spacing: Theme.spacing.sm

            Repeater {
                model: cardModel.topics

                Rectangle {
                    id: chip

                    required property string modelData

                    width: chipText.implicitWidth + 2 * Theme.spacing.sm
                    height: chipText.implicitHeight + Theme.spacing.xs * 2
                    radius: Theme.momentPages.chipRadius
                    color: Theme.momentPages.chipFill

                    AppText {
                        id: chipText

                        anchors.centerIn: parent
                        text: chip.modelData
                        textFormat: Text.PlainText
                        font: Theme.momentPages.chip.font
                        color: Theme.momentPages.chip.color
                    }
                }
            }
        }

        Row {
            objectName: "momentCardActions"
            spacing: Theme.spacing.lg

            MomentActionButton {
                objectName: "momentCardLike"
                glyph: card.moment.isLiked ? "favorite" : "favorite_border"
                isActive: card.moment.isLiked
                label: cardModel.likeLabel
                Accessible.name: "点赞"
                onClicked: {
                    cardModel.actionTapped()
                    card.like()
                }
            }
            MomentActionButton {
                objectName: "momentCardComment"
                glyph: "chat_bubble_outline"
                label: cardModel.commentLabel
                Accessible.name: "评论"
                onClicked: {
                    cardModel.actionTapped()
                    cardModel.openDetail(true)
                }
            }
            MomentActionButton {
                objectName: "momentCardShare"
                glyph: "share"
                label: cardModel.shareLabel
                Accessible.name: "分享"
                onClicked: {
                    cardModel.actionTapped()
                    cardModel.share()
                }
            }
        }
    }
}
