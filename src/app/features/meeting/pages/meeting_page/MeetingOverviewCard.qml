pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Meeting

// The meeting at a glance: its title (cut short), its kind, and chips of its state; the host
// renames it from here.
MeetingCard {
    id: card

    required property MeetingPageViewModel model

    objectName: "meetingOverview"

    Row {
        width: parent.width
        spacing: Theme.spacing.sm

        AppText {
            objectName: "meetingOverviewTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - typePill.width - parent.spacing
                            - (rename.visible ? rename.width + parent.spacing : 0))
            text: card.model.compactTitle
            color: Theme.meeting.cardText
            font: Theme.titleMedium.font
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        MeetingPill {
            id: typePill

            objectName: "meetingTypePill"
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.meeting.accent
            glyph: card.model.voiceMeeting ? "mic" : "videocam"
            text: card.model.voiceMeeting ? "语音" : "视频"
        }

        AppTextButton {
            id: rename

            objectName: "meetingRename"
            anchors.verticalCenter: parent.verticalCenter
            visible: card.model.host
            enabled: !card.model.busy
            text: "改名"
            Accessible.name: "修改会议名称"
            onClicked: card.model.editMeetingTitle()
        }
    }

    Flow {
        width: parent.width
        spacing: Theme.spacing.sm

        Repeater {
            model: {
                const chips = [["状态", card.model.statusText], ["成员", card.model.memberCount],
                               ["RTC", card.model.rtcStateText]]
                if (card.model.remoteCount > 0)
                    chips.push(["远端", String(card.model.remoteCount)])
                if (card.model.endReason.length > 0)
                    chips.push(["原因", card.model.endReason])
                return chips
            }

            Rectangle {
                id: chip

                required property var modelData

                objectName: "meetingChip_" + modelData[0]
                width: Math.min(chipText.implicitWidth + 2 * Theme.spacing.sm, Theme.meeting.chipMaxWidth)
                height: chipText.implicitHeight + 2 * Theme.spacing.xs
                radius: Theme.radius.sm
                color: Theme.meeting.chip

                AppText {
                    id: chipText

                    objectName: "meetingChipText"
                    anchors.verticalCenter: parent.verticalCenter
                    x: Theme.spacing.sm
                    width: parent.width - 2 * Theme.spacing.sm
                    text: chip.modelData[0] + "：" + chip.modelData[1]
                    color: Theme.meeting.cardSecondaryText
                    font: Theme.labelMedium.font
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
