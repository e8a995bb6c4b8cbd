pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The conversation's top bar: back (with the other chats' unread total), the chat's avatar,
// name and subtitle (a tap opens its profile), then the call buttons of a private chat or
// the search and menu buttons of a group or channel. Routed, it lies over the page at half
// opacity with a blur of `blurSource` behind it where the renderer draws shader effects;
// embedded, it is opaque and has no back button.
Item {
    id: bar

    required property ChatDetailPageState page
    // What lies behind the bar, blurred under it (routed pages only).
    property Item blurSource: null
    readonly property ChatHeader header: page.header
    readonly property bool embedded: page.embedded

    signal backClicked
    signal moreClicked(Item button)

    implicitHeight: Theme.chatHeader.barHeight
    enabled: bar.header !== null

    SoftShadow {
        anchors.fill: parent
        color: Theme.chatHeader.barShadow
        blur: Theme.chatHeader.barShadowBlur
        offsetY: Theme.chatHeader.barShadowOffset
    }

    FrostedBackdrop {
        objectName: "chatTopBarBlur"
        anchors.fill: parent
        source: bar.embedded ? null : bar.blurSource
        sigma: Theme.chatHeader.blurSigma
    }

    Rectangle {
        objectName: "chatTopBarFill"
        anchors.fill: parent
        color: bar.embedded ? Theme.chatHeader.barFill : Theme.chatHeader.barTranslucentFill
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.chatHeader.barPadding
        anchors.rightMargin: Theme.chatHeader.barPadding
        spacing: 0

        Item {
            visible: bar.embedded
            Layout.preferredWidth: Theme.chatHeader.embeddedGap
        }
        ChatBackButton {
            objectName: "chatBack"
            visible: !bar.embedded
            badge: bar.header ? bar.header.backBadge : ""
            onClicked: bar.backClicked()
        }

        AbstractButton {
            id: identity

            objectName: "chatIdentity"
            Layout.fillWidth: true
            Layout.fillHeight: true
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.name: titleText.name
            onClicked: bar.page.headerActions._showChatInfo()

            background: StateLayer {
                control: identity
            }
            contentItem: Row { // qmllint disable deferred-property-id
                id: identityRow

                // What the name and subtitle may take.
                readonly property real room: Math.max(0, identity.availableWidth - avatar.width - spacing)

                spacing: Theme.chatHeader.avatarGap

                AvatarWidget {
                    id: avatar

                    objectName: "chatAvatar"
                    anchors.verticalCenter: parent.verticalCenter
                    size: Theme.chatHeader.avatarSize
                    name: bar.header ? bar.header.title : ""
                    avatarUrl: bar.header ? bar.header.avatar : ""
                    userId: bar.header ? bar.header.avatarId : ""
                    premiumType: bar.header ? bar.header.premiumType : ""
                }

                PremiumContainer {
                    anchors.verticalCenter: parent.verticalCenter
                    premiumType: bar.header ? bar.header.premiumType : ""
                    borderRadius: Theme.chatHeader.titleBoxRadius

                    Column {
                        spacing: Theme.chatHeader.subtitleGap

                        Row {
                            spacing: Theme.chatHeader.emojiStatusGap

                            ColoredNameWidget {
                                id: titleText

                                objectName: "chatTitle"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, identityRow.room - (emoji.visible ? emoji.width + Theme.chatHeader.emojiStatusGap : 0))
                                height: implicitHeight
                                name: bar.header ? bar.header.title : ""
                                nicknameColor: bar.header ? bar.header.nicknameColor : ""
                                premiumType: bar.header ? bar.header.premiumType : ""
                                fontSize: Theme.chatHeader.title.size
                                fontWeight: Theme.chatHeader.title.weight
                                defaultColor: Theme.chatHeader.title.color
                            }
                            EmojiStatusWidget {
                                id: emoji

                                objectName: "chatEmojiStatus"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: emoji.emoji.length > 0
                                emoji: bar.header ? bar.header.emojiStatus : ""
                                size: Theme.chatHeader.emojiStatusSize
                            }
                        }

                        Row {
                            objectName: "chatSubtitle"
                            visible: subtitleText.text.length > 0 || subtitleHighlight.text.length > 0

                            AppText {
                                id: subtitleText

                                objectName: "chatSubtitleText"
                                text: bar.header ? bar.header.subtitleText : ""
                                width: Math.min(implicitWidth, identityRow.room - subtitleHighlight.implicitWidth)
                                font.pixelSize: Theme.chatHeader.subtitle.size
                                font.italic: bar.header !== null && bar.header.typing
                                color: bar.header && bar.header.typing ? Theme.chatHeader.typing : Theme.chatHeader.subtitle.color
                                elide: Text.ElideRight
                            }
                            AppText {
                                id: subtitleHighlight

                                objectName: "chatSubtitleHighlight"
                                text: bar.header ? bar.header.subtitleHighlight : ""
                                font: Theme.chatHeader.subtitle.font
                                color: Theme.chatHeader.online
                            }
                        }
                    }
                }
            }
        }

        IconButton {
            objectName: "chatVideoCall"
            visible: bar.page.isPrivate
            icon.source: "qrc:/app/assets/icons/videocam.svg"
            icon.color: Theme.colors.accent
            tip: "视频通话"
            onClicked: bar.page.calls.startVideoCall()
        }
        IconButton {
            objectName: "chatVoiceCall"
            visible: bar.page.isPrivate
            icon.source: "qrc:/app/assets/icons/call.svg"
            icon.color: Theme.colors.accent
            tip: "语音通话"
            onClicked: bar.page.calls.startVoiceCall()
        }
        IconButton {
            objectName: "chatSearch"
            visible: !bar.page.isPrivate
            icon.source: "qrc:/app/assets/icons/search.svg"
            icon.color: Theme.colors.accent
            tip: "搜索"
            onClicked: bar.page.headerActions._searchMessages()
        }
        IconButton {
            id: more

            objectName: "chatMore"
            visible: !bar.page.isPrivate
            icon.source: "qrc:/app/assets/icons/more_vert.svg"
            icon.color: Theme.colors.accent
            tip: "更多"
            onClicked: bar.moreClicked(more)
        }
    }
}
