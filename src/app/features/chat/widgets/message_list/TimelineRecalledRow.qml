import app

// The line that stands where a recalled message was.
TimelineLineRow {
}
