import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Home

// The 68-pixel navigation rail: own avatar, chats, contacts, the portal while the server has
// one, discover, the connection dot and "me".
Rectangle {
    id: root

    required property HomeDesktopViewModel viewModel
    readonly property int navIndex: viewModel.navIndex

    implicitWidth: 68
    color: Theme.colors.surfaceVariant

    Rectangle {
        anchors.right: parent.right
        width: 0.5
        height: parent.height
        color: Theme.colors.separator
    }

    Column {
        anchors.top: parent.top
        anchors.topMargin: Theme.spacing.md
        anchors.horizontalCenter: parent.horizontalCenter

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.viewModel.hasUser
            width: 44
            height: visible ? 56 : 0

            Rectangle {
                objectName: "avatarRing"
                width: 44
                height: 44
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: root.navIndex === 5 ? Theme.accent : "transparent"

                AvatarWidget {
                    anchors.centerIn: parent
                    size: 36
                    name: root.viewModel.userNickname
                    avatarUrl: root.viewModel.userAvatar
                }

                MouseArea {
                    id: avatarMouse

                    objectName: "railAvatar"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.viewModel.switchNavIndex(5)
                }

                // Beside the rail (the ring sits 12 px in from its edge).
                AppToolTip {
                    objectName: "railAvatarTip"
                    visible: avatarMouse.containsMouse
                    text: root.viewModel.userNickname
                    x: parent.width + 16
                    y: (parent.height - implicitHeight) / 2
                }
            }
        }

        NavRailItem {
            objectName: "railChats"
            active: root.navIndex === 0
            label: root.viewModel.chatLabel
            iconPath: "assets/icons/tab_chat.png"
            activeIconPath: "assets/icons/tab_chat_active.png"
            badge: root.viewModel.unreadBadge
            onTapped: root.viewModel.switchNavIndex(0)
        }

        NavRailItem {
            objectName: "railContacts"
            active: root.navIndex === 1
            label: root.viewModel.contactsLabel
            iconPath: "assets/icons/tab_contacts.png"
            activeIconPath: "assets/icons/tab_contacts_active.png"
            onTapped: root.viewModel.switchNavIndex(1)
        }

        NavRailItem {
            objectName: "railPortal"
            visible: root.viewModel.portalVisible
            height: visible ? implicitHeight : 0
            active: root.navIndex === 2
            label: root.viewModel.portalTitle
            imageUrl: root.viewModel.portalIconUrl
            iconGlyph: "globe"
            activeIconGlyph: "globe_filled"
            onTapped: root.viewModel.switchNavIndex(2)
        }

        NavRailItem {
            objectName: "railDiscover"
            active: root.navIndex === 3 || root.navIndex === 4
            label: root.viewModel.discoverLabel
            iconGlyph: "compass"
            activeIconGlyph: "compass_filled"
            onTapped: root.viewModel.switchNavIndex(3)
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacing.lg
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        ConnectionDot {
            viewModel: root.viewModel
        }

        Item { width: 1; height: 8 }

        NavRailItem {
            objectName: "railMe"
            active: root.navIndex === 5
            label: root.viewModel.meLabel
            iconPath: "assets/icons/tab_settings.png"
            activeIconPath: "assets/icons/tab_settings_active.png"
            onTapped: root.viewModel.switchNavIndex(5)
        }
    }
}
