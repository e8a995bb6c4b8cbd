/*
 * Text edits for the composer and the placement of its emoji popup; cursors count UTF-16 units, as
 * QString does.
 */
#include "features/chat/widgets/chat_input_bar/chat_input_bar_rules.h"

#include <QStringList>

#include <algorithm>

#include "features/chat/widgets/message_bubble/bubble_emoji.h"

namespace lanmere {

std::optional<ComposerEdit> removeCharacterBefore(const QString &text, int cursor)
{
    if (text.isEmpty() || cursor <= 0 || cursor > text.size())
        return std::nullopt;
    const QString before = text.left(cursor);
    const QStringList clusters = BubbleEmoji::graphemeClusters(before);
    if (clusters.isEmpty())
        return std::nullopt;
    // For an "a", an emoji of two units and a "b" with cursor 3, the last cluster has size 2, so
    // start is 1 and "ab" remains.
    const int start = cursor - int(clusters.last().size());
    return ComposerEdit{before.left(start) + text.mid(cursor), start};
}

ComposerEdit insertAtCursor(const QString &text, int cursor, const QString &insertion)
{
    const int at = cursor < 0 || cursor > text.size() ? int(text.size()) : cursor;
    return {text.left(at) + insertion + text.mid(at), at + int(insertion.size())};
}

EmojiPopupGeometry EmojiPopupGeometry::from(QPointF button, qreal buttonWidth, QSizeF window)
{
    EmojiPopupGeometry geometry;
    // A button at x 500, 40 wide, gives left 180: the panel ends at 560, 20 past the button's
    // right edge.
    geometry.left = std::max(button.x() - kWidth + buttonWidth + 20, kMargin);
    if (geometry.left + kWidth > window.width() - kMargin)
        geometry.left = window.width() - kWidth - kMargin;
    geometry.bottom = window.height() - button.y() + kMargin;
    return geometry;
}

} // namespace lanmere
