import QtQml

// Where the timeline rows' gestures go: the message list connects these once for every
// delegate, whatever its kind.
QtObject {
    signal selectionToggled(string messageId)
    signal replyTapped(string messageId)
    signal optionsRequested(string messageId, point position)
    signal mentionRequested(string senderId, string senderName)
    signal doubleTapped()
}
