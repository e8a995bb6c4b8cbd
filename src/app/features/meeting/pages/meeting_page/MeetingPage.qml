pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Meeting

// The full screen of one group meeting: its state at a glance, the user's own actions, the
// media room and who takes part. A pull reloads it without a spinner.
AppPage {
    id: root

    required property string meetingId
    required property var chatId
    required property var name

    objectName: "meetingPage"
    viewModel: pageModel
    title: pageModel.screenTitle
    color: Theme.background
    actions: Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xs

        MeetingPill {
            objectName: "meetingStatusPill"
            anchors.verticalCenter: parent.verticalCenter
            visible: pageModel.statusText.length > 0
            color: Theme.meeting.statusPill
            textColor: Theme.meeting.statusPillText
            glyph: "info"
            text: pageModel.statusText
        }

        IconButton {
            objectName: "meetingRefresh"
            anchors.verticalCenter: parent.verticalCenter
            enabled: !pageModel.loading
            icon.source: "qrc:/app/assets/icons/refresh.svg"
            icon.color: Theme.topBarIcon
            tip: "刷新"
            onClicked: pageModel.reload()
        }

        IconButton {
            objectName: "meetingMinimize"
            anchors.verticalCenter: parent.verticalCenter
            visible: pageModel.active
            enabled: !pageModel.busy
            icon.source: "qrc:/app/assets/icons/picture_in_picture.svg"
            icon.color: Theme.topBarIcon
            tip: "悬浮"
            onClicked: pageModel.minimizeMeeting()
        }
    }

    MeetingPageViewModel {
        id: pageModel

        meetingId: root.meetingId
        chatId: root.chatId
        name: root.name
        window: root.Window.window
        windowWidth: root.Window.width
    }

    AppSpinner {
        objectName: "meetingLoading"
        anchors.centerIn: parent
        visible: pageModel.loading
    }

    Column {
        objectName: "meetingError"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xl
        spacing: Theme.spacing.md
        visible: !pageModel.loading && pageModel.loadError.length > 0

        AppText {
            objectName: "meetingErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: pageModel.loadError
            wrapMode: Text.Wrap
        }

        AppButton {
            objectName: "meetingRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "重试"
            onClicked: pageModel.reload()
        }
    }

    AppText {
        objectName: "meetingMissing"
        anchors.centerIn: parent
        visible: !pageModel.loading && pageModel.loadError.length === 0 && !pageModel.hasDetail
        text: "会议不存在"
        color: Theme.colors.textSecondary
    }

    Flickable {
        id: list

        readonly property real sidePadding: pageModel.wide ? 24 : Theme.meeting.gap
        readonly property real contentSpan: Math.min(width - 2 * sidePadding,
                                                     pageModel.wide ? Theme.meeting.wideMaxWidth : Theme.meeting.maxWidth)

        objectName: "meetingContent"
        anchors.fill: parent
        visible: !pageModel.loading && pageModel.loadError.length === 0 && pageModel.hasDetail
        clip: true
        contentHeight: content.implicitHeight
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content

            x: Math.round((list.width - width) / 2)
            width: list.contentSpan
            topPadding: pageModel.wide ? 20 : Theme.meeting.gap
            bottomPadding: 20
            spacing: Theme.meeting.gap

            MeetingOverviewCard {
                width: content.width
                model: pageModel
            }

            MeetingActionBar {
                width: content.width
                model: pageModel
            }

            Grid {
                readonly property real firstWidth: pageModel.wide ? (content.width - Theme.meeting.gap) * 5 / 9 : content.width

                width: content.width
                columns: pageModel.wide ? 2 : 1
                spacing: Theme.meeting.gap
                verticalItemAlignment: Grid.AlignTop

                MeetingRtcCard {
                    width: parent.firstWidth
                    visible: pageModel.active
                    narrow: pageModel.narrowRtcCard
                    model: pageModel
                }

                MeetingParticipantsCard {
                    width: pageModel.wide && pageModel.active ? content.width - parent.firstWidth - Theme.meeting.gap
                                                              : content.width
                    model: pageModel
                }
            }
        }
    }

    MeetingInvitePickerSheet {
        pageModel: pageModel
    }

    PullToRefresh {
        target: list
        loading: pageModel.refreshing
        onRefresh: pageModel.refreshSilently()
    }
}
