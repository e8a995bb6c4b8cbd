import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// Setting a first pay password, or changing one after the current one is checked.
AppPage {
    id: root

    required property bool hasPayPassword
    // The shake value: 0 → 1 on an elastic-in curve over 400 ms, then back to rest.
    property real shake: 0

    objectName: "setPayPasswordPage"
    viewModel: pageModel
    title: pageModel.pageTitle
    centerTitle: true
    // The keyboard types on the keypad from the start.
    Component.onCompleted: forceActiveFocus()

    SetPayPasswordViewModel {
        id: pageModel

        objectName: "setPayPasswordViewModel"
        hasPayPassword: root.hasPayPassword
        onShake: shakeAnimation.restart()
    }

    SequentialAnimation {
        id: shakeAnimation

        NumberAnimation {
            target: root
            property: "shake"
            from: 0
            to: 1
            duration: Motion.duration(Theme.wallet.shakeDuration)
            easing.type: Easing.InElastic
        }
        PropertyAction { target: root; property: "shake"; value: 0 }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            x: Math.max(Theme.spacing.xl, (parent.width - width) / 2)
            width: Math.min(420, root.width - 2 * Theme.spacing.xl)
            topPadding: Theme.spacing.xxl
            bottomPadding: Theme.spacing.xl
            spacing: Theme.spacing.md

            AppIcon {
                objectName: "stepIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 56
                glyph: pageModel.stepIcon
                color: Theme.wallet.payAccent
            }
            AppText {
                objectName: "stepTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: pageModel.title
                color: Theme.colors.textPrimary
                font: Theme.headlineSmall.font
            }
            AppText {
                objectName: "stepSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: pageModel.subtitle
                color: Theme.colors.textSecondary
                font: Theme.bodySmall.font
            }
            Item { width: 1; height: Theme.spacing.sm }
            PasswordBoxRow {
                objectName: "setBoxes"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.horizontalCenterOffset: pageModel.shakeOffset(root.shake)
                filledCount: pageModel.filledCount
                error: pageModel.errorText !== ""
            }
            Item {
                objectName: "feedbackLine"
                width: parent.width
                height: 24

                AppSpinner {
                    objectName: "setSpinner"
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    visible: pageModel.loading
                }
                AppText {
                    objectName: "setErrorText"
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: !pageModel.loading && pageModel.errorText !== ""
                    text: pageModel.errorText
                    elide: Text.ElideRight
                    color: Theme.colors.destructive
                    font: Theme.bodySmall.font
                }
            }
            StepIndicator {
                objectName: "stepIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                count: pageModel.stepCount
                current: pageModel.currentBar
            }
            Item { width: 1; height: Theme.spacing.lg }
            WalletKeypad {
                objectName: "setKeypad"
                width: parent.width
                takesKeys: true
                onKeyPressed: key => pageModel._onKeyPressed(key)
            }
        }
    }
}
