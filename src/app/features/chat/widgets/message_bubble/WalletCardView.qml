pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A drawn red-packet or transfer card: what its face says, on the status's gradient with the
// footer strip below. A click, Enter or Space asks `tapped`.
Item {
    id: card

    required property walletCardFace face
    property font titleFont: Theme.mediaBubble.cardText.font

    signal tapped()

    implicitWidth: Theme.wallet.bubbleWidth
    implicitHeight: upper.height + Theme.wallet.bubbleFooterHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: face.footerLabel + " " + face.title + " " + face.stateText
    Keys.onReturnPressed: card.tapped()
    Keys.onEnterPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()

    SoftShadow {
        anchors.fill: parent
        radius: Theme.wallet.cardRadius
        color: Theme.wallet.cardShadow
        blur: 6
        offsetY: 2
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.wallet.cardRadius
        border.width: card.activeFocus ? 2 : 0
        border.color: Theme.accent
        gradient: Gradient {
            GradientStop { position: 0; color: card.face.topColor }
            GradientStop { position: 1; color: card.face.bottomColor }
        }
    }

    Row {
        id: upper

        x: Theme.spacing.md
        width: card.width - 2 * Theme.spacing.md
        height: 72
        spacing: Theme.spacing.sm

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.wallet.bubblePictureBox
            height: width
            radius: Theme.spacing.xs
            color: Theme.wallet.pictureBox

            Image {
                id: picture

                objectName: "walletPicture"
                anchors.centerIn: parent
                width: Theme.wallet.bubblePicture
                height: width
                source: card.face.picture
                sourceSize.width: width * 2
                sourceSize.height: height * 2
            }

            AppIcon {
                objectName: "walletPictureFallback"
                anchors.centerIn: parent
                width: Theme.wallet.bubblePicture
                height: width
                visible: picture.status === Image.Error
                glyph: card.face.fallbackGlyph
                color: Theme.wallet.onAccent
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - Theme.wallet.bubblePictureBox - parent.spacing
            spacing: Theme.spacing.xxs

            AppText {
                objectName: "walletTitle"
                width: parent.width
                text: card.face.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.wallet.onAccent
                font: card.titleFont
            }

            AppText {
                objectName: "walletState"
                width: parent.width
                text: card.face.stateText
                elide: Text.ElideRight
                color: Theme.wallet.onAccentMuted
                font: Theme.mediaBubble.cardFooter.font
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.wallet.bubbleFooterHeight
        radius: Theme.wallet.cardRadius
        color: card.face.footerColor

        // Square top corners where the strip meets the upper part.
        Rectangle {
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        Row {
            id: footerLead

            x: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            AppIcon {
                objectName: "walletFooterIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                visible: card.face.footerGlyph !== ""
                glyph: card.face.footerGlyph
                color: Theme.wallet.onAccentMuted
            }

            AppText {
                objectName: "walletFooterLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: card.face.footerLabel
                color: Theme.wallet.onAccentMuted
                font: Theme.mediaBubble.cardFooter.font
            }
        }

        AppText {
            objectName: "walletFooterDetail"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - footerLead.width - 3 * Theme.spacing.md)
            horizontalAlignment: Text.AlignRight
            text: card.face.footerDetail
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.wallet.onAccentMuted
            font: Theme.mediaBubble.cardFooter.font
        }
    }

    MouseArea {
        objectName: "walletArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
}
