pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The own profile as the user edits it: the membership card, the avatar block, name, user name
// (checked while typed, copyable) and bio, the name colour, the own QR code and the invitation
// link. Routed it has its own title bar with "done"; in the desktop panel (whose frame carries
// the title) "done" sits above the body. Nothing is saved until "done".
AppPage {
    id: root

    required embedded

    objectName: "profilePage"
    viewModel: pageModel
    title: pageModel.texts.edit_profile ?? ""
    centerTitle: true
    hasTopBar: !embedded
    color: embedded ? "transparent" : Theme.ownProfile.pageBackground
    topBarColor: Theme.ownProfile.pageBackground
    actions: AppTextButton {
        objectName: "profileDone"
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        visible: !root.embedded
        text: pageModel.texts.done ?? ""
        Accessible.name: text
        foreground: Theme.ownProfile.accent
        onClicked: pageModel.save()
    }

    ProfileViewModel {
        id: pageModel

        embedded: root.embedded
        window: root.Window.window
        onAvatarSheetRequested: avatarSheet.open()
    }

    AppTextButton {
        id: embeddedDone

        objectName: "profileDoneEmbedded"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.sm
        visible: root.embedded
        height: visible ? implicitHeight : 0
        text: pageModel.texts.done ?? ""
        Accessible.name: text
        foreground: Theme.ownProfile.accent
        onClicked: pageModel.save()
    }

    Flickable {
        id: list

        objectName: "profileList"
        anchors.top: embeddedDone.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: body.implicitHeight
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        // A click on nothing that takes it lets go of the keyboard focus.
        MouseArea {
            objectName: "profileBackground"
            width: list.width
            height: Math.max(list.height, body.implicitHeight)
            onClicked: list.forceActiveFocus()
        }

        Column {
            id: body

            width: list.width
            topPadding: Theme.spacing.md
            bottomPadding: Theme.spacing.xxl
            spacing: Theme.spacing.lg

            ProfilePremiumCard {
                visible: pageModel.premiumGradient.length > 0
                premiumType: pageModel.premiumType
                gradientColors: pageModel.premiumGradient
            }
            ProfileAvatarBlock {
                model: pageModel
            }
            ProfileCard {
                hint: pageModel.texts.enter_your_name ?? ""

                AppTextField {
                    objectName: "profileNameField"
                    width: parent.width
                    filled: false
                    leftPadding: Theme.spacing.lg
                    rightPadding: Theme.spacing.lg
                    topPadding: Theme.spacing.md
                    bottomPadding: Theme.spacing.md
                    placeholderText: pageModel.texts.name ?? ""
                    text: pageModel.name
                    onTextEdited: pageModel.name = text
                }
            }
            ProfileCard {
                hint: pageModel.texts.username_hint ?? ""

                Item {
                    width: parent.width
                    height: usernameField.implicitHeight

                    AppText {
                        id: atSign

                        x: Theme.spacing.lg
                        anchors.verticalCenter: parent.verticalCenter
                        text: "@"
                        color: Theme.ownProfile.fieldHint
                    }
                    AppTextField {
                        id: usernameField

                        objectName: "profileUsernameField"
                        anchors.left: atSign.right
                        anchors.right: status.left
                        anchors.rightMargin: Theme.spacing.sm
                        filled: false
                        topPadding: Theme.spacing.md
                        bottomPadding: Theme.spacing.md
                        placeholderText: pageModel.texts.username ?? ""
                        inputMethodHints: Qt.ImhPreferLatin | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
                        text: pageModel.username
                        onTextEdited: pageModel.username = text
                    }
                    UsernameStatusIcon {
                        id: status

                        anchors.right: copyButton.left
                        anchors.rightMargin: Theme.spacing.xs
                        anchors.verticalCenter: parent.verticalCenter
                        status: pageModel.usernameStatus
                    }
                    IconButton {
                        id: copyButton

                        objectName: "profileUsernameCopy"
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.spacing.xs
                        anchors.verticalCenter: parent.verticalCenter
                        icon.source: "qrc:/app/assets/icons/content_copy.svg"
                        icon.color: Theme.ownProfile.fieldHint
                        tip: "复制"
                        onClicked: pageModel.copyUsername()
                    }
                }
            }
            ProfileCard {
                hint: pageModel.texts.bio_hint ?? ""

                ScrollView {
                    objectName: "profileBioScroll"
                    width: parent.width
                    // Up to three lines show; more scroll.
                    height: Math.min(bioField.implicitHeight, bioField.topPadding + bioField.bottomPadding
                                     + 3 * bioField.contentHeight / Math.max(1, bioField.lineCount))

                    TextArea {
                        id: bioField

                        objectName: "profileBioField"
                        leftPadding: Theme.spacing.lg
                        rightPadding: Theme.spacing.lg
                        topPadding: Theme.spacing.md
                        bottomPadding: Theme.spacing.md
                        placeholderText: pageModel.texts.bio ?? ""
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font: Theme.labelMedium.font
                        color: Theme.ownProfile.fieldText
                        placeholderTextColor: Theme.ownProfile.fieldHint
                        selectByMouse: true
                        text: pageModel.bio
                        Accessible.name: placeholderText
                        KeyNavigation.priority: KeyNavigation.BeforeItem
                        KeyNavigation.tab: colorRow
                        onTextChanged: pageModel.bio = text
                        background: null
                    }
                }
            }
            ProfileCard {
                ProfileActionItem {
                    id: colorRow

                    objectName: "profileColorRow"
                    width: parent.width
                    glyph: "palette"
                    iconColor: Theme.ownProfile.paletteIcon
                    text: pageModel.texts.your_color ?? ""
                    onClicked: {
                        pageModel.selectionClick()
                        pageModel.openPersonalization()
                    }
                }
            }
            ProfileQrCodeCard {
                onClicked: pageModel.showQrCode()
            }
            ProfileCard {
                ProfileActionItem {
                    objectName: "profileInviteRow"
                    width: parent.width
                    glyph: "person_add"
                    iconColor: Theme.ownProfile.inviteIcon
                    text: pageModel.texts.invite_friends ?? ""
                    onClicked: {
                        pageModel.selectionClick()
                        pageModel.copyInviteLink()
                    }
                }
            }
        }
    }

    ProfileAvatarSheet {
        id: avatarSheet

        model: pageModel
        onGalleryChosen: fileDialog.open()
    }

    AvatarFileDialog {
        id: fileDialog

        onAccepted: pageModel.pickAvatar(selectedFile)
    }
}
