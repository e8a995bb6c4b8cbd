pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The moment in full: the author (avatar 48, name and age, both leading to the profile) with
// the more button, which opens the menu where it is pressed; the text, the media, the topics
// and the statistics row, whose heart likes.
Column {
    id: content

    required property MomentDetailViewModel model

    signal menuRequested(point windowPosition)

    spacing: Theme.momentOps.blockGap

    Item {
        width: content.width
        height: Theme.momentOps.detailAvatar

        AvatarWidget {
            id: avatar

            objectName: "momentDetailAvatar"
            size: Theme.momentOps.detailAvatar
            name: content.model.moment.userName
            avatarUrl: content.model.moment.avatarUrl
            userId: content.model.moment.userId

            TapHandler {
                onTapped: content.model.openAuthor()
            }
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: Theme.spacing.md
            anchors.right: more.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            AppText {
                objectName: "momentDetailName"
                width: parent.width
                text: content.model.moment.userName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.momentOps.detailName.font
                color: Theme.momentOps.detailName.color
            }
            AppText {
                objectName: "momentDetailTime"
                text: content.model.moment.timeAgo
                font: Theme.momentOps.detailTime.font
                color: Theme.momentOps.detailTime.color
            }
            TapHandler {
                onTapped: content.model.openAuthor()
            }
        }
        AbstractButton {
            id: more

            objectName: "momentDetailMore"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.moments.barButton
            height: width
            focusPolicy: Qt.StrongFocus
            Accessible.name: "更多"
            // On the press, where the pointer is, as a menu opens.
            onPressed: content.menuRequested(more.mapToItem(null, more.pressX, more.pressY))
            Keys.onReturnPressed: content.menuRequested(more.mapToItem(null, more.width / 2, more.height / 2))
            Keys.onSpacePressed: content.menuRequested(more.mapToItem(null, more.width / 2, more.height / 2))
            contentItem: Item {
                AppIcon {
                    anchors.centerIn: parent
                    width: Theme.momentPages.actionIcon
                    height: width
                    glyph: "more_horiz"
                    color: Theme.momentPages.muted
                }
            }
            background: StateLayer {
                control: more
                radius: width / 2
            }
        }
    }

    Repeater {
        model: content.model.moment.content !== "" ? 1 : 0

        AnimatedEmojiText {
            objectName: "momentDetailText"
            width: content.width
            text: content.model.moment.content
            emojiSize: Theme.momentOps.detailEmoji
            font: Theme.momentOps.detailBody.font
            color: Theme.momentOps.detailBody.color
        }
    }

    MomentDetailMedia {
        width: content.width
        model: content.model
    }

    Flow {
        objectName: "momentDetailTopics"
        width: content.width
        visible: content.model.topics.length > 0
        spacing: Theme.momentOps.chipSpacing

        Repeater {
            model: content.model.topics

            Rectangle {
                id: topic

                required property string modelData

                width: chip.width + 2 * Theme.spacing.sm
                height: chip.height + Theme.spacing.xs * 2
                radius: Theme.momentPages.chipRadius
                color: Theme.momentPages.chipFill

                AppText {
                    id: chip

                    anchors.centerIn: parent
                    text: topic.modelData
                    textFormat: Text.PlainText
                    font: Theme.momentPages.chip.font
                    color: Theme.momentPages.chip.color
                }
            }
        }
    }

    Row {
        objectName: "momentDetailStats"
        topPadding: Theme.momentOps.statsGap - Theme.momentOps.blockGap
        spacing: Theme.momentOps.statSpacing

        MomentStatItem {
            objectName: "momentStatLike"
            glyph: content.model.liked ? "favorite" : "favorite_border"
            text: content.model.likeText
            active: content.model.liked
            Accessible.role: Accessible.Button
            Accessible.name: "点赞"

            TapHandler {
                enabled: !content.model.likeRunning
                onTapped: content.model.like()
            }
        }
        MomentStatItem {
            objectName: "momentStatComment"
            glyph: "chat_bubble_outline"
            text: content.model.commentText
        }
        MomentStatItem {
            objectName: "momentStatShare"
            glyph: "share"
            text: content.model.shareText
        }
    }
}
