pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The comments under the moment on a panel with rounded top corners: "评论" with the number
// loaded here, a spinner while they load, "暂无评论" / "快来抢沙发~" without any, else one
// tile each, whose avatar and name lead to the commenter.
Rectangle {
    id: section

    required property MomentDetailViewModel model

    implicitHeight: column.height
    height: implicitHeight
    radius: Theme.momentOps.sectionRadius
    color: Theme.momentOps.sectionFill

    Column {
        id: column

        width: section.width
        padding: Theme.spacing.md
        spacing: Theme.spacing.sm

        Row {
            spacing: Theme.spacing.sm

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.momentOps.sectionIcon
                height: width
                glyph: "chat_bubble_outline"
                color: Theme.momentPages.accent
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "评论"
                font: Theme.momentOps.sectionTitle.font
                color: Theme.momentOps.sectionTitle.color
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(height, badge.width + Theme.spacing.sm)
                height: badge.height + 4
                radius: height / 2
                color: Theme.momentOps.countBadgeFill

                AppText {
                    id: badge

                    objectName: "momentCommentBadge"
                    anchors.centerIn: parent
                    text: section.model.commentBadge
                    font: Theme.momentOps.sectionBadge.font
                    color: Theme.momentOps.sectionBadge.color
                }
            }
        }
        Rectangle {
            width: column.width - 2 * column.padding
            height: Theme.dividerThickness
            color: Theme.momentPages.hairline
        }
        AppSpinner {
            objectName: "momentCommentsSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: section.model.loadingComments
            width: 24
            height: 24
        }
        Column {
            objectName: "momentCommentsEmpty"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !section.model.loadingComments && section.model.commentBadge === 0
            topPadding: Theme.spacing.lg
            bottomPadding: Theme.spacing.lg
            spacing: Theme.spacing.xs

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.momentOps.emptyIcon
                height: width
                glyph: "chat_bubble_outline"
                color: Theme.momentOps.emptyHint.color
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "暂无评论"
                font: Theme.momentOps.emptyTitle.font
                color: Theme.momentOps.emptyTitle.color
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "快来抢沙发~"
                font: Theme.momentOps.emptyHint.font
                color: Theme.momentOps.emptyHint.color
            }
        }
        Repeater {
            model: section.model.loadingComments ? [] : section.model.comments

            MomentCommentTile {
                required property comment modelData
                required property int index

                objectName: "momentComment_" + index
                width: column.width - 2 * column.padding
                comment: modelData
                showsRule: index < section.model.commentBadge - 1
                onAuthorTapped: section.model.openCommenter(index)
            }
        }
    }
}
