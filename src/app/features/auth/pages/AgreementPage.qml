import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth

// The user agreement or the privacy policy as the server publishes it now, under a top bar
// whose back arrow closes the page.
Rectangle {
    id: root

    // An AgreementType (0: user agreement, 1: privacy policy).
    required property int type

    color: Theme.pageBackground

    AgreementViewModel {
        id: viewModel

        objectName: "agreementViewModel"
        type: root.type
    }

    Item {
        id: topBar

        width: parent.width
        height: 56

        IconButton {
            objectName: "agreementBack"
            x: 4
            width: 48
            height: 48
            anchors.verticalCenter: parent.verticalCenter
            icon.source: "qrc:/app/assets/icons/arrow_back.svg"
            icon.color: Theme.onBackground
            tip: qsTrId("back")
            onClicked: Router.pop()
        }

        AppText {
            objectName: "agreementTitle"
            x: 56
            width: parent.width - 112
            anchors.verticalCenter: parent.verticalCenter
            text: viewModel.title
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: Theme.onBackground
            font: Theme.dialogTitle.font
        }
    }

    Item {
        id: body

        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        AppSpinner {
            objectName: "agreementSpinner"
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: viewModel.busy
        }

        Column {
            objectName: "agreementError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 400)
            spacing: Theme.spacing.lg
            visible: !viewModel.busy && viewModel.failed

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64
                glyph: "error_outline"
                color: Theme.bodySmall.color
            }

            AppText {
                objectName: "agreementErrorText"
                width: parent.width
                visible: text.length > 0
                text: viewModel.error
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.bodySmall.color
                font: Theme.bodyMedium.font
            }

            PrimaryButton {
                objectName: "agreementRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 120
                implicitHeight: 44
                text: "重试"
                onClicked: viewModel.load()
            }
        }

        Flickable {
            id: scroller

            objectName: "agreementScroll"
            anchors.fill: parent
            visible: !viewModel.busy && !viewModel.failed
            clip: true
            contentWidth: width
            contentHeight: markdown.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: ScrollBar {}

            MarkdownView {
                id: markdown

                objectName: "agreementContent"
                x: 16
                y: 16
                width: scroller.width - 32
                height: implicitHeight
                markdown: viewModel.content
                textColor: Theme.onBackground
                mutedColor: Qt.alpha(Theme.onBackground, 0.6)
                linkColor: Theme.accent
                ruleColor: Theme.colors.outlineStrong
            }
        }
    }
}
