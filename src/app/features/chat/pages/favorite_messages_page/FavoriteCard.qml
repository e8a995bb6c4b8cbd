pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// One collected message: the map of a collected location, then its kind, the conversation and
// when it was collected, the sender and the text, with a delete and an action button. A click
// (or Space, Enter) is the main action, Delete asks to remove it, and a swipe towards the start
// takes it away at once over a red strip.
SwipeDelegate {
    id: card

    required property int index
    required property string cardKey
    required property string chatName
    required property string collectedAt
    required property string senderName
    required property string previewText
    required property string kindIcon
    required property bool hasMap
    required property string mapUrl
    required property string coordinates
    required property string actionIcon
    required property string actionTip

    // The delete button: remove after asking.
    signal deleteRequested
    // The action button: the same as a click on the card.
    signal actionRequested
    // Swiped all the way: remove at once.
    signal swipedAway

    objectName: "favoriteCard_" + cardKey
    padding: Theme.favorites.cardPadding
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: card.chatName + " " + card.previewText
    Keys.onDeletePressed: card.deleteRequested()
    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()

    // As wide as the card, so it lies under all of it.
    swipe.right: Rectangle {
        objectName: "favoriteSwipeStrip"
        width: card.width
        height: card.height
        radius: Theme.favorites.cardRadius
        color: Theme.favorites.swipeStrip

        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: Theme.favorites.swipeIconInset
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.favorites.buttonIconSize
            height: width
            glyph: "delete"
            color: Theme.favorites.onSwipeStrip
        }
    }
    swipe.transition: Transition {
        NumberAnimation { property: "position"; duration: Motion.duration(200); easing.type: Easing.OutCubic }
    }
    swipe.onCompleted: card.swipedAway()

    background: Rectangle {
        radius: Theme.favorites.cardRadius
        color: Theme.favorites.cardFill

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: card.down ? Theme.colors.pressed : card.hovered ? Theme.colors.hover : "transparent"
            border.width: card.visualFocus ? 2 : 0
            border.color: Theme.colors.accent
        }
    }

    contentItem: Column { // qmllint disable deferred-property-id
        FavoriteLocationPreview {
            objectName: "favoriteMapPreview"
            width: parent.width
            visible: card.hasMap
            source: card.mapUrl
            coordinates: card.coordinates
            surround: Theme.favorites.cardFill
        }
        Item {
            width: parent.width
            height: card.hasMap ? Theme.favorites.mapGap : 0
        }
        Item {
            width: parent.width
            height: Math.max(badge.height, texts.implicitHeight)

            Rectangle {
                id: badge

                objectName: "favoriteKindBadge"
                width: Theme.favorites.kindBadgeSize
                height: width
                radius: Theme.favorites.kindBadgeRadius
                color: Theme.favorites.kindBadgeFill

                AppIcon {
                    objectName: "favoriteKindIcon"
                    anchors.centerIn: parent
                    width: Theme.favorites.kindIconSize
                    height: width
                    glyph: card.kindIcon
                    color: Theme.favorites.kindIcon
                }
            }
            Column {
                id: texts

                x: badge.width + Theme.favorites.columnGap
                width: deleteButton.x - x - Theme.favorites.buttonGap

                // The name takes what the time leaves; the two share a baseline.
                Item {
                    width: parent.width
                    height: chatNameText.height

                    AppText {
                        id: chatNameText

                        objectName: "favoriteChatName"
                        width: Math.min(implicitWidth, parent.width - time.width - Theme.favorites.timeGap)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: card.chatName
                        font: Theme.favorites.chatName.font
                        color: Theme.favorites.chatName.color
                    }
                    AppText {
                        id: time

                        objectName: "favoriteCollectedAt"
                        x: chatNameText.width + Theme.favorites.timeGap
                        y: chatNameText.baselineOffset - baselineOffset
                        text: card.collectedAt
                        font: Theme.favorites.collectedAt.font
                        color: Theme.favorites.collectedAt.color
                    }
                }
                AppText {
                    objectName: "favoriteSender"
                    width: parent.width
                    topPadding: Theme.favorites.senderGap
                    visible: text.length > 0
                    elide: Text.ElideRight
                    text: card.senderName
                    font: Theme.favorites.senderName.font
                    color: Theme.favorites.senderName.color
                }
                AppText {
                    objectName: "favoritePreview"
                    width: parent.width
                    topPadding: Theme.favorites.previewGap
                    wrapMode: Text.Wrap
                    maximumLineCount: Theme.favorites.previewLines
                    elide: Text.ElideRight
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(Theme.favorites.preview.size * Theme.favorites.preview.lineHeight)
                    text: card.previewText
                    font: Theme.favorites.preview.font
                    color: Theme.favorites.preview.color
                }
            }
            IconButton {
                id: deleteButton

                objectName: "favoriteDelete"
                x: actionButton.x - width
                icon.source: "qrc:/app/assets/icons/delete.svg"
                icon.width: Theme.favorites.buttonIconSize
                icon.height: Theme.favorites.buttonIconSize
                icon.color: Theme.favorites.deleteIcon
                tip: "删除收藏"
                onClicked: card.deleteRequested()
            }
            IconButton {
                id: actionButton

                objectName: "favoriteAction"
                x: parent.width - width
                icon.source: "qrc:/app/assets/icons/" + card.actionIcon + ".svg"
                icon.width: Theme.favorites.buttonIconSize
                icon.height: Theme.favorites.buttonIconSize
                icon.color: Theme.favorites.actionIcon
                tip: card.actionTip
                onClicked: card.actionRequested()
            }
        }
    }
}
