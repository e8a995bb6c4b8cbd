import Lanmere.Chat

// The day's divider: its own row, above the day's first message.
TimelinePill {
    objectName: "dateDivider"

    required property timelineRow row

    text: row.dividerText
}
