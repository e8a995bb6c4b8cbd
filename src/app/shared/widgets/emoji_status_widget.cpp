/*
 * Looks the emoji up in the animation table once, when it is set, and keeps the asset path, so
 * that shown can choose its answer without another search.
 */
#include "emoji_status_widget.h"

#include "core/constants/emoji_animations.h"

namespace lanmere {

void EmojiStatusWidgetState::setEmoji(const QString &emoji)
{
    if (emoji == m_emoji)
        return;
    m_emoji = emoji;
    const std::optional<AnimatedEmoji> row = EmojiAnimations::findByEmoji(emoji);
    m_asset = row ? row->path() : QString();
    emit emojiChanged();
}

QString EmojiStatusWidgetState::shown() const
{
    if (m_emoji.isEmpty())
        return QStringLiteral("nothing");
    return m_asset.isEmpty() ? QStringLiteral("text") : QStringLiteral("animation");
}

} // namespace lanmere
