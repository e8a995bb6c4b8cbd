pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// One announcement at its list position: the day divider when it starts a day, then the
// bordered card with the text, the picture (its top corners round when no text stands above
// it) and the footer with the age and the views figure. It fades in and rises into place,
// after `entranceDelay`. Press-and-hold or a right click asks for the options.
Item {
    id: root

    required property announcementCardRow row
    property int entranceDelay: 0

    signal optionsRequested(string key)

    objectName: "officialCard"
    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: parent.width
        spacing: Theme.spacing.sm

        Item {
            objectName: "officialDivider"
            visible: root.row.divider.length > 0
            width: parent.width
            height: visible ? dayText.implicitHeight + 2 * Theme.spacing.sm : 0

            Rectangle {
                x: Theme.spacing.lg
                width: dayText.x - Theme.spacing.sm - x
                height: 1
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.channelProfile.hairline
            }
            AppText {
                id: dayText

                objectName: "officialDividerText"
                anchors.centerIn: parent
                text: root.row.divider
                font: Theme.channelProfile.divider.font
                color: Theme.channelProfile.divider.color
            }
            Rectangle {
                x: dayText.x + dayText.width + Theme.spacing.sm
                width: parent.width - Theme.spacing.lg - x
                height: 1
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.channelProfile.hairline
            }
        }

        Rectangle {
            id: card

            objectName: "officialCardBody"
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            height: cardColumn.implicitHeight
            radius: Theme.channelProfile.cardRadius
            color: Theme.channelProfile.cardFill
            border.width: 1
            border.color: Theme.channelProfile.cardBorder
            opacity: 0
            transform: Translate {
                id: rise

                y: card.height * Theme.channelProfile.cardRise
            }

            Column {
                id: cardColumn

                width: parent.width

                AppText {
                    objectName: "officialCardText"
                    visible: root.row.text.length > 0
                    width: parent.width
                    padding: Theme.spacing.lg
                    bottomPadding: imageView.visible ? Theme.spacing.md : Theme.spacing.sm
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: root.row.text
                    font: Theme.channelProfile.cardText.font
                    color: Theme.channelProfile.cardText.color
                }
                MediaImage {
                    id: imageView

                    objectName: "officialCardImage"
                    visible: root.row.imageSource.length > 0
                    x: 1
                    width: parent.width - 2
                    // One box whatever the picture's state: a card that grows when its
                    // picture arrives would move the cards under it while reading.
                    height: visible ? Math.max(Theme.channelProfile.imageBoxHeight,
                                               Math.round(width * Theme.channelProfile.imageAspect)) : 0
                    source: root.row.imageSource
                    fillMode: Image.PreserveAspectCrop
                    placeholderFill: Theme.channelProfile.imageBox
                    corners: root.row.imageRoundedTop
                             ? ({topLeft: card.radius, topRight: card.radius, bottomLeft: 0, bottomRight: 0})
                             : ({})
                }
                Item {
                    width: parent.width
                    height: footer.implicitHeight + 2 * Theme.spacing.md

                    Row {
                        id: footer

                        x: Theme.spacing.lg
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spacing.xs

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.channelProfile.footerIconSize
                            height: width
                            glyph: "schedule"
                            color: Theme.channelProfile.subtle
                        }
                        AppText {
                            objectName: "officialCardTime"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.row.time
                            font: Theme.channelProfile.footer.font
                            color: Theme.channelProfile.footer.color
                        }
                    }
                    Row {
                        x: parent.width - width - Theme.spacing.lg
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spacing.xs

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.channelProfile.footerIconSize
                            height: width
                            glyph: "visibility"
                            color: Theme.channelProfile.subtle
                        }
                        AppText {
                            objectName: "officialCardViews"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.row.views
                            font: Theme.channelProfile.footer.font
                            color: Theme.channelProfile.footer.color
                        }
                    }
                }
            }

            MouseArea {
                objectName: "officialCardPress"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressAndHold: root.optionsRequested(root.row.key)
                onClicked: mouse => {
                    if (mouse.button === Qt.RightButton)
                        root.optionsRequested(root.row.key)
                }
            }

            SequentialAnimation {
                running: true

                PauseAnimation {
                    duration: Motion.duration(root.entranceDelay)
                }
                ParallelAnimation {
                    NumberAnimation {
                        target: card
                        property: "opacity"
                        to: 1
                        duration: Motion.duration(300)
                        easing.type: Easing.OutCubic
                    }
                    NumberAnimation {
                        target: rise
                        property: "y"
                        to: 0
                        duration: Motion.duration(300)
                        easing.type: Easing.OutCubic
                    }
                }
            }
        }
    }
}
