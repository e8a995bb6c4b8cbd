import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// Under the feed: a spinner while the next page loads, the end text once every page is in,
// nothing otherwise.
Item {
    id: root

    required property int state

    implicitHeight: root.state === MomentsViewModel.None ? 0 : Theme.spacing.xxl + Theme.spacing.lg

    Row {
        anchors.centerIn: parent
        spacing: Theme.spacing.sm
        visible: root.state === MomentsViewModel.Loading

        AppSpinner {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.moments.spinnerSize
            height: width
        }
        AppText {
            objectName: "momentsLoadingMore"
            anchors.verticalCenter: parent.verticalCenter
            text: "加载中..."
            font: Theme.moments.footer.font
            color: Theme.moments.footer.color
        }
    }
    AppText {
        objectName: "momentsEnd"
        anchors.centerIn: parent
        visible: root.state === MomentsViewModel.End
        text: "— 已加载全部动态 —"
        font: Theme.moments.footer.font
        color: Theme.moments.footer.color
    }
}
