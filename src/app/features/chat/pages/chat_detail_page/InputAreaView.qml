import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The bottom of the conversation: the composer where the user may write, else the element the
// input area chose (the friend-only notice, a muted bar, the join button, the pending bar).
Item {
    id: area

    required property ChatDetailPageState pageState
    readonly property string kind: area.pageState.inputArea ? area.pageState.inputArea.kind : "composer"

    implicitHeight: loader.implicitHeight

    Loader {
        id: loader

        width: parent.width
        sourceComponent: area.kind === "composer" ? composerComponent
                         : area.kind === "friendOnly" ? friendOnlyComponent : gateComponent
    }

    Component {
        id: composerComponent

        ComposerColumn {
            composer: area.pageState.composer
            isPrivate: area.pageState.isPrivate
        }
    }

    Component {
        id: gateComponent

        InputGateBar {
            objectName: "inputGateBar"
            kind: area.kind
            text: area.pageState.inputArea.text
            onJoinTapped: area.pageState.inputArea._joinChat()
        }
    }

    Component {
        id: friendOnlyComponent

        Rectangle {
            objectName: "friendOnlyNotice"
            implicitHeight: notice.implicitHeight + 28
            color: Theme.colors.surfaceRaised

            AppText {
                id: notice

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: Theme.spacing.lg
                anchors.rightMargin: Theme.spacing.lg
                horizontalAlignment: Text.AlignHCenter
                text: area.pageState.inputArea.text
                font: Theme.bodySmall.font
                color: Theme.colors.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
