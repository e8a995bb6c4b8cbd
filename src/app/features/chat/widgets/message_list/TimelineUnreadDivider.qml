import Lanmere.Chat

// The divider above the first unread message: its own row, like the day's.
TimelinePill {
    objectName: "unreadDivider"

    required property timelineRow row

    text: row.dividerText
}
