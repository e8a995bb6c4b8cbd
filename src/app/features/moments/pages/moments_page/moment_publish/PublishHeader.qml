import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The publish page's header: back, "发布动态" and "发布" (accent while there is something to
// publish, a spinner while publishing); under it the user, the visibility chip and, once the
// server's setting is known, the review notice.
Rectangle {
    id: header

    required property MomentPublishViewModel model

    signal visibilityRequested

    implicitHeight: column.height
    height: implicitHeight
    color: Theme.momentPages.pageFill

    Column {
        id: column

        width: parent.width

        Item {
            width: parent.width
            height: Theme.momentPages.barHeight

            IconButton {
                objectName: "momentPublishBack"
                x: Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "qrc:/app/assets/icons/arrow_back.svg"
                icon.color: Theme.momentPages.barTitle.color
                tip: "返回"
                onClicked: header.model.closePage()
            }
            AppText {
                anchors.centerIn: parent
                text: "发布动态"
                font: Theme.momentPages.barTitle.font
                color: Theme.momentPages.barTitle.color
            }
            AbstractButton {
                id: publish

                objectName: "momentPublishButton"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacing.lg
                anchors.verticalCenter: parent.verticalCenter
                height: Theme.momentPublish.publishHeight
                width: Math.max(label.implicitWidth + 2 * Theme.spacing.lg, height * 2)
                enabled: header.model.publishEnabled
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.name: "发布"
                onClicked: header.model.publish()

                background: Rectangle {
                    radius: Theme.momentPublish.publishRadius
                    color: header.model.canPublish ? Theme.momentPages.accent : Theme.momentPublish.publishIdle

                    StateLayer {
                        anchors.fill: parent
                        control: publish
                        radius: parent.radius
                    }
                }
                contentItem: Item { // qmllint disable deferred-property-id
                    AppText {
                        id: label

                        anchors.centerIn: parent
                        visible: !header.model.isPublishing
                        text: "发布"
                        font: Theme.momentPages.name.font
                        color: Theme.momentPages.onAccent
                    }
                    AppSpinner {
                        objectName: "momentPublishSpinner"
                        anchors.centerIn: parent
                        width: Theme.momentPages.smallIcon + 4
                        height: width
                        visible: header.model.isPublishing
                        color: Theme.momentPages.onAccent
                    }
                }
            }
        }

        Row {
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            spacing: Theme.spacing.md
            bottomPadding: Theme.spacing.md

            AvatarWidget {
                name: header.model.displayName
                avatarUrl: header.model.avatarUrl
                userId: header.model.userId
                size: Theme.momentPublish.headerAvatar
            }
            Column {
                width: parent.width - Theme.momentPublish.headerAvatar - parent.spacing
                spacing: Theme.spacing.xxs

                AppText {
                    objectName: "momentPublishName"
                    width: parent.width
                    text: header.model.displayName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.momentPages.name.font
                    color: Theme.momentPages.name.color
                }
                AbstractButton {
                    id: chip

                    objectName: "momentVisibilityChip"
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    Accessible.name: "谁可以看：" + header.model.visibility.title
                    padding: Theme.spacing.xxs
                    leftPadding: Theme.spacing.sm
                    rightPadding: Theme.spacing.sm
                    onClicked: header.visibilityRequested()

                    background: Rectangle {
                        radius: Theme.momentPages.chipRadius
                        color: Theme.momentPages.accentSoft

                        StateLayer {
                            anchors.fill: parent
                            control: chip
                            radius: parent.radius
                        }
                    }
                    contentItem: Row {
                        spacing: Theme.spacing.xxs

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.momentPages.smallIcon + 2
                            height: width
                            glyph: header.model.visibility.glyph
                            color: Theme.momentPages.accent
                        }
                        AppText {
                            objectName: "momentVisibilityLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: header.model.visibility.title
                            font: Theme.momentPages.chip.font
                            color: Theme.momentPages.accent
                        }
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.momentPages.smallIcon + 2
                            height: width
                            glyph: "keyboard_arrow_down"
                            color: Theme.momentPages.accent
                        }
                    }
                }
                Row {
                    objectName: "momentReviewNotice"
                    visible: header.model.reviewNotice !== ""
                    spacing: Theme.spacing.xxs

                    readonly property color tint: header.model.reviewNotice === "review" ? Theme.momentPublish.reviewNotice
                                                                                          : Theme.momentPublish.directNotice

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.momentPages.smallIcon
                        height: width
                        glyph: header.model.reviewNotice === "review" ? "schedule" : "check_circle_outline"
                        color: parent.tint
                    }
                    AppText {
                        objectName: "momentReviewNoticeText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: header.model.reviewNoticeText
                        font: Theme.momentPublish.notice.font
                        color: parent.tint
                    }
                }
            }
        }
    }
}
