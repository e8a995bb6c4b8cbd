/*
 * Turns one message record into the values its bubble is painted from. PreviewBubble::of() settles
 * side and time first, then either returns early with the large-emoji form or goes on to text,
 * colours and the sender's badge. The text colour is worked out from the bubble colour, so that
 * one must be set before it.
 */
#include "features/chat/pages/chat_page/chat_preview/preview_bubble.h"

#include <array>

#include "core/theme/app_colors.h"
#include "features/chat/pages/chat_page/chat_preview/preview_emoji.h"
#include "features/chat/providers/timeline_display.h"
#include "features/chat/widgets/message_bubble/bubble_emoji.h"
#include "features/chat/widgets/message_bubble/bubble_palette.h"

namespace lanmere {

PreviewBubble PreviewBubble::of(const PreviewMessage &message, bool isPrivateChat, const QString &ownUserId,
                                const BubbleColors &colors)
{
    PreviewBubble bubble;
    bubble.isOwn = message.senderId == ownUserId;
    if (message.createdAt)
        bubble.timeText = timeline_display::clockText(*message.createdAt);

    const QString trimmed = message.text.trimmed();
    // The type is tested first, so a sticker takes this form even without a known animation. A
    // text must match the table once trimmed: "🔥 " qualifies, "🔥🔥" stays an ordinary bubble.
    if (message.type == PreviewMessage::kStickerType
        || (!message.text.isEmpty() && preview_emoji::isLottieEmoji(trimmed))) {
        bubble.emojiForm = true;
        // value_or() replaces only an absent emoji name; one that is present but empty still wins
        // over the text.
        bubble.emojiText = message.emojiName.value_or(message.text).trimmed();
        bubble.emojiAsset = preview_emoji::lottieFile(bubble.emojiText).value_or(QString());
        return bubble;
    }

    bubble.text = message.text.isEmpty() ? QString::fromUtf8(kMediaText) : message.text;
    bubble.bubbleColor = QColor::fromRgba(bubble.isOwn ? colors.outgoing : colors.incoming);
    bubble.textColor = textColorOn(bubble.bubbleColor);
    if (!bubble.isOwn && !isPrivateChat) {
        const QString name = message.senderName.value_or(QString());
        bubble.showBadge = true;
        bubble.badgeLetter = badgeLetterOf(name);
        bubble.senderColor = senderColorOf(name);
        bubble.showName = !name.isEmpty();
        bubble.senderName = name;
    }
    return bubble;
}

QColor PreviewBubble::textColorOn(const QColor &bubbleColor)
{
    if (BubblePalette::isLight(BubblePalette::relativeLuminance(bubbleColor)))
        return QColor::fromRgbF(0, 0, 0, 0.87f);
    return QColor(Qt::white);
}

QColor PreviewBubble::senderColorOf(const QString &senderName)
{
    static constexpr std::array<QRgb, 8> kColors{0xFFE17076, 0xFF7BC862, 0xFF65AADD, 0xFFEE7AE9,
                                                 0xFFFAA05A, 0xFF6EC9CB, 0xFFE9B44C, 0xFF9B59B6};
    // The remainder keeps the index within 0 to 7: a hash of 10 picks entry 2, 0xFF65AADD.
    return QColor::fromRgba(kColors[AppColors::textHash(senderName) % kColors.size()]);
}

QString PreviewBubble::badgeLetterOf(const QString &senderName)
{
    // Taking a whole cluster instead of the first QChar keeps a leading emoji from being cut
    // inside its surrogate pair.
    const QStringList clusters = BubbleEmoji::graphemeClusters(senderName);
    return clusters.isEmpty() ? QStringLiteral("?") : clusters.first().toUpper();
}

} // namespace lanmere
