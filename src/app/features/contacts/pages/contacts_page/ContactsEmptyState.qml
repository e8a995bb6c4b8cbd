import QtQuick
import Lanmere.Core
import Lanmere.Kit

// No contact to show: the chick, the title, and the hint when there is one.
Column {
    id: root

    property string title
    property string hint

    spacing: Theme.spacing.md

    VisibleLottie {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.contacts.emptyAnimationSize
        height: width
        asset: "assets/emoji/lottie/baby_chick.json"
        fallbackText: "🐤"
    }
    AppText {
        objectName: "contactsEmptyTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.title
        font: Theme.contacts.emptyTitle.font
        color: Theme.contacts.emptyTitle.color
    }
    AppText {
        objectName: "contactsEmptyHint"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.hint !== ""
        text: root.hint
        font: Theme.contacts.emptyHint.font
        color: Theme.contacts.emptyHint.color
    }
}
