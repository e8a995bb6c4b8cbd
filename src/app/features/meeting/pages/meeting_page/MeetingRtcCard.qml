import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Meeting

// The user's stay in the meeting's media room: its state, what holds it up, the host's
// locks, the pictures and the user's own microphone and camera.
MeetingCard {
    id: card

    required property MeetingPageViewModel model

    objectName: "meetingRtcCard"

    Row {
        width: parent.width
        spacing: Theme.spacing.sm

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            glyph: "graphic_eq"
            color: Theme.meeting.accent
        }

        AppText {
            objectName: "meetingRtcTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: card.model.videoMeeting ? "群视频" : "群音频"
            color: Theme.meeting.cardText
            font: Theme.titleSmall.font
        }

        MeetingPill {
            objectName: "meetingRtcPill"
            anchors.verticalCenter: parent.verticalCenter
            color: card.model.rtcConnected ? Theme.meeting.connectedPill
                                           : card.model.rtcConnecting ? Theme.meeting.accent : Theme.meeting.idlePill
            glyph: card.model.rtcConnected ? "link" : card.model.rtcConnecting ? "cached" : "link_off"
            text: card.model.rtcStateText
        }
    }

    AppText {
        objectName: "meetingRtcHint"
        width: parent.width
        visible: text.length > 0
        text: card.model.rtcHint
        color: Theme.meeting.cardSecondaryText
        font.pixelSize: card.narrow ? Theme.meeting.narrowHintText : Theme.meeting.hintText
        wrapMode: Text.Wrap
    }

    Rectangle {
        objectName: "meetingRtcNotice"
        width: parent.width
        height: noticeText.implicitHeight + 2 * Theme.spacing.sm
        visible: card.model.rtcNotice.length > 0
        radius: Theme.radius.sm
        color: Theme.meeting.noticeFill

        AppText {
            id: noticeText

            objectName: "meetingRtcNoticeText"
            x: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * Theme.spacing.md
            text: card.model.rtcNotice
            color: Theme.meeting.noticeText
            font: Theme.bodySmall.font
            wrapMode: Text.Wrap
        }
    }

    Rectangle {
        objectName: "meetingHostMuteBanner"
        width: parent.width
        height: bannerText.implicitHeight + 2 * Theme.spacing.sm
        visible: card.model.hostMuteBanner.length > 0
        radius: Theme.radius.sm
        color: Theme.meeting.bannerFill

        AppText {
            id: bannerText

            x: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * Theme.spacing.md
            text: card.model.hostMuteBanner
            color: Theme.meeting.bannerText
            font: Theme.bodySmall.font
            wrapMode: Text.Wrap
        }
    }

    MeetingVideoGrid {
        width: parent.width
        visible: card.model.joined && card.model.videoMeeting
        model: card.model
    }

    Flow {
        objectName: "meetingLocalControls"
        width: parent.width
        spacing: Theme.spacing.sm
        visible: card.model.joined

        MeetingCardButton {
            objectName: "meetingMute"
            enabled: card.model.rtcConnected
            opacity: enabled ? 1 : 0.45
            leftPadding: Theme.spacing.md
            rightPadding: Theme.spacing.md
            fill: Theme.meeting.button
            glyph: card.model.audioMuted ? "mic_off" : "mic"
            text: card.model.audioMuted ? "取消静音" : "静音"
            onClicked: card.model.toggleMuteAudio()
        }

        MeetingCardButton {
            objectName: "meetingVideo"
            visible: card.model.videoMeeting
            enabled: card.model.rtcConnected
            opacity: enabled ? 1 : 0.45
            leftPadding: Theme.spacing.md
            rightPadding: Theme.spacing.md
            fill: Theme.meeting.button
            glyph: card.model.videoOff ? "videocam_off" : "videocam"
            text: card.model.videoOff ? "开启视频" : "关闭视频"
            onClicked: card.model.toggleMuteVideo()
        }

        MeetingCardButton {
            objectName: "meetingSwitchCamera"
            visible: card.model.videoMeeting
            enabled: card.model.rtcConnected
            opacity: enabled ? 1 : 0.45
            leftPadding: Theme.spacing.md
            rightPadding: Theme.spacing.md
            fill: Theme.meeting.button
            glyph: "cached"
            text: "切换摄像头"
            onClicked: card.model.switchCamera()
        }
    }
}
