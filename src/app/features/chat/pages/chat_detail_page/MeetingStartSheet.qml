pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// "发起群会议": the two kinds of meeting as cards. A card closes the sheet
// with its kind; closing it otherwise chooses none.
AppBottomSheet {
    id: sheet

    property ChatMeeting meeting
    property int chosen: -1

    title: "发起群会议"
    leftPadding: Theme.spacing.xs
    rightPadding: Theme.spacing.xs
    bottomPadding: Theme.spacing.xs

    onAboutToShow: sheet.chosen = -1
    onClosed: {
        if (sheet.meeting)
            sheet.meeting.chooseMeetingType(sheet.chosen)
    }

    Item {
        id: card

        readonly property real cardHeight: 76

        anchors.fill: parent
        // Summed by hand: a closed sheet's column has no height yet.
        implicitHeight: heading.y + titleText.implicitHeight + Theme.spacing.xxs + subtitleText.implicitHeight
                        + Theme.spacing.md + 2 * card.cardHeight + Theme.spacing.sm + Theme.spacing.lg

        Column {
            id: heading

            x: Theme.spacing.md
            y: Theme.spacing.md
            width: parent.width - 2 * Theme.spacing.md
            spacing: Theme.spacing.xxs

            AppText {
                id: titleText

                objectName: "meetingStartTitle"
                text: sheet.title
                font: Theme.titleMedium.font
                color: Theme.colors.textPrimary
            }
            AppText {
                id: subtitleText

                text: "选择会议类型"
                font: Theme.labelSmall.font
                color: Theme.colors.textSecondary
            }
        }

        Repeater {
            model: sheet.meeting ? sheet.meeting.startOptions : []

            delegate: MeetingStartOptionCard {
                required property var modelData
                required property int index

                objectName: "meetingStartOption_" + index
                x: Theme.spacing.md
                y: heading.y + titleText.implicitHeight + Theme.spacing.xxs + subtitleText.implicitHeight + Theme.spacing.md
                   + index * (card.cardHeight + Theme.spacing.sm)
                width: card.width - 2 * Theme.spacing.md
                height: card.cardHeight
                text: modelData.title
                subtitle: modelData.subtitle
                glyph: modelData.glyph
                accent: modelData.colour
                onClicked: {
                    sheet.chosen = modelData.type
                    sheet.close()
                }
            }
        }
    }
}
