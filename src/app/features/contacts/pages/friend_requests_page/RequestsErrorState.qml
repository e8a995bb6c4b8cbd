import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The requests could not be loaded and none are known: why, and a way to try again.
Column {
    id: root

    property string text

    signal retry

    topPadding: Theme.spacing.xxl
    bottomPadding: Theme.spacing.xxl
    spacing: Theme.spacing.sm

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.contacts.errorIconSize
        height: width
        glyph: "cloud_off"
        color: Theme.contacts.failure
    }
    AppText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "好友申请加载失败"
        font: Theme.contacts.requestEmptyTitle.font
        color: Theme.contacts.requestEmptyTitle.color
    }
    AppText {
        objectName: "requestsErrorText"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: root.text
        font: Theme.contacts.requestEmptyText.font
        color: Theme.contacts.requestEmptyText.color
    }
    AppButton {
        objectName: "requestsRetry"
        anchors.horizontalCenter: parent.horizontalCenter
        kind: "outlined"
        glyph: "refresh"
        text: "重新加载"
        onClicked: root.retry()
    }
}
