import Lanmere.Chat

// A system line: what happened in the conversation, worded by the timeline.
TimelineLineRow {
}
