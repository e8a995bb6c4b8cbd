import Lanmere.Chat

// The line that stands where a recalled message was.
TimelineLineRow {
}
