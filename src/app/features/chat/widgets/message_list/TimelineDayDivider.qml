import Lanmere.Chat

// The day's divider above its first message.
TimelinePill {
    objectName: "dateDivider"
}
