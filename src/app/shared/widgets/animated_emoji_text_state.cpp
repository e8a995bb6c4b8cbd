/*
 * Keeps a text's runs as maps for the view and names the layout to draw them in. setText()
 * rebuilds the runs from AnimatedEmojiText::split(), while layout() is worked out on each call
 * from the runs, the line limit and the overflow flag. The setters therefore have to emit
 * layoutChanged() themselves.
 */
#include "animated_emoji_text_state.h"

#include <QVariantMap>

#include <algorithm>

#include "shared/widgets/animated_emoji_text.h"

namespace lanmere {

namespace {

QString kindName(AnimatedEmojiText::Kind kind)
{
    switch (kind) {
    case AnimatedEmojiText::Kind::animated:
        return QStringLiteral("animated");
    case AnimatedEmojiText::Kind::emojiText:
        return QStringLiteral("emojiText");
    case AnimatedEmojiText::Kind::plain:
        break;
    }
    return QStringLiteral("plain");
}

} // namespace

void AnimatedEmojiTextState::setText(const QString &text)
{
    if (text == m_text)
        return;
    // Read before the runs are cleared. The layout depends only on whether there are runs, so
    // going from "a" to "b" emits textChanged() alone.
    const bool wasEmpty = m_runs.isEmpty();
    m_text = text;
    m_runs.clear();
    for (const AnimatedEmojiText::Run &run : AnimatedEmojiText::split(text))
        m_runs.append(QVariantMap{{QStringLiteral("kind"), kindName(run.kind)},
                                  {QStringLiteral("text"), run.text},
                                  {QStringLiteral("asset"), run.asset}});
    emit textChanged();
    if (wasEmpty != m_runs.isEmpty())
        emit layoutChanged();
}

void AnimatedEmojiTextState::setMaxLines(int maxLines)
{
    // Negative limits count as 0, so setting -3 while the limit is 0 emits nothing.
    maxLines = std::max(0, maxLines);
    if (maxLines == m_maxLines)
        return;
    m_maxLines = maxLines;
    emit layoutChanged();
}

void AnimatedEmojiTextState::setOverflowGiven(bool given)
{
    if (given == m_overflowGiven)
        return;
    m_overflowGiven = given;
    emit layoutChanged();
}

QString AnimatedEmojiTextState::layout() const
{
    if (m_runs.isEmpty())
        return QStringLiteral("plain");
    // Either setting alone rules out "flow": a limit of 2 gives "line", and so does a limit of 0
    // with an overflow given.
    if (m_maxLines == 0 && !m_overflowGiven)
        return QStringLiteral("flow");
    return QStringLiteral("line");
}

} // namespace lanmere
