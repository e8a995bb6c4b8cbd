import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// A recharge order: its status icon, title, one-line subtitle and badge. It has no tap action;
// dragged towards the leading edge past a share of its width (or Delete with the focus on it)
// it slides away over a red band and its gap closes, then `dismissed` is emitted. A shorter
// drag springs back.
Item {
    id: card

    required property string orderId
    required property string title
    required property string subtitle
    required property string badge
    required property string glyph
    required property string tone

    property bool gone: false

    signal dismissed(string orderId)

    function dismiss() {
        if (!leaving.running && !card.gone)
            leaving.start()
    }

    width: parent ? parent.width : 0
    implicitHeight: face.implicitHeight
    height: implicitHeight
    clip: true
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: card.title + " " + card.badge
    Accessible.description: card.subtitle
    Keys.onDeletePressed: card.dismiss()

    Rectangle {
        objectName: "orderSwipeBand"
        anchors.fill: parent
        radius: Theme.walletHome.cardRadius
        color: Theme.walletHome.swipeBand
        visible: face.x < 0

        Row {
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.lg
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xs

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.spacing.xl
                height: Theme.spacing.xl
                glyph: "delete"
                color: Theme.walletHome.onSwipeBand
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "删除"
                color: Theme.walletHome.onSwipeBand
            }
        }
    }

    Rectangle {
        id: face

        objectName: "orderCardFace"
        width: parent.width
        implicitHeight: content.implicitHeight + 2 * Theme.spacing.md
        height: implicitHeight
        radius: Theme.walletHome.cardRadius
        color: Theme.walletHome.card
        border.width: card.activeFocus ? Theme.walletHome.selectedBorder : 0
        border.color: Theme.walletHome.accent

        RowLayout {
            id: content

            x: Theme.spacing.lg
            y: Theme.spacing.md
            width: parent.width - 2 * Theme.spacing.lg
            spacing: Theme.spacing.md

            WalletIconTile {
                glyph: card.glyph
                tone: card.tone
            }
            Column {
                Layout.fillWidth: true

                AppText {
                    objectName: "orderTitle"
                    width: parent.width
                    text: card.title
                    font: Theme.bodyLarge.font
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "orderSubtitle"
                    width: parent.width
                    text: card.subtitle
                    color: Theme.walletHome.caption
                    font: Theme.bodySmall.font
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Rectangle {
                implicitWidth: badgeText.implicitWidth + 2 * Theme.spacing.sm
                implicitHeight: badgeText.implicitHeight + Theme.spacing.xs
                radius: height / 2
                color: Theme.walletHome.toneTint(card.tone)

                AppText {
                    id: badgeText

                    objectName: "orderBadge"
                    anchors.centerIn: parent
                    text: card.badge
                    color: Theme.walletHome.tone(card.tone)
                    font: Theme.bodySmall.font
                }
            }
        }

        DragHandler {
            id: drag

            objectName: "orderSwipe"
            target: face
            yAxis.enabled: false
            xAxis.minimum: -face.width
            xAxis.maximum: 0
            onActiveChanged: {
                if (drag.active)
                    return
                if (-face.x > face.width * Theme.walletHome.swipeShare)
                    card.dismiss()
                else
                    springBack.start()
            }
        }
    }

    NumberAnimation {
        id: springBack

        target: face
        property: "x"
        to: 0
        duration: Motion.duration(Theme.walletHome.gapClose)
        easing.type: Easing.OutCubic
    }
    SequentialAnimation {
        id: leaving

        NumberAnimation {
            target: face
            property: "x"
            to: -face.width
            duration: Motion.duration(Theme.walletHome.gapClose / 2)
        }
        NumberAnimation {
            target: card
            property: "height"
            to: 0
            duration: Motion.duration(Theme.walletHome.gapClose)
            easing.type: Easing.InOutQuad
        }
        ScriptAction {
            script: {
                card.gone = true
                card.dismissed(card.orderId)
            }
        }
    }
}
