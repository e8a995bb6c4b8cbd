import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The bottom of the conversation: the composer where the user may write, else the element the
// input area chose (the friend-only notice, a muted bar, the join button, the pending bar).
Item {
    id: area

    // Given by the message list that holds this area.
    property ChatDetailPageState page: null

    function show() {
        const input = area.page ? area.page.inputArea : null;
        if (!input) {
            loader.source = "";
        } else if (input.kind === "composer") {
            loader.setSource("ComposerColumn.qml", { composer: area.page.composer, isPrivate: area.page.isPrivate });
        } else if (input.kind === "friendOnly") {
            loader.setSource("FriendOnlyNotice.qml", { objectName: "friendOnlyNotice", text: input.text });
        } else {
            loader.setSource("InputGateBar.qml", { objectName: "inputGateBar", kind: input.kind, text: input.text });
        }
    }

    implicitHeight: loader.implicitHeight
    onPageChanged: area.show()

    Loader {
        id: loader

        width: parent.width
    }

    Connections {
        function onChanged() {
            area.show();
        }

        target: area.page ? area.page.inputArea : null
    }

    Connections {
        function onJoinTapped() {
            area.page.inputArea._joinChat();
        }

        target: loader.item
        ignoreUnknownSignals: true
    }
}
