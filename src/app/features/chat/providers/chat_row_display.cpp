/*
 * Derives the texts, icons and emoji frames a chat row shows from plain values and ChatItem
 * fields. The functions keep no state, and apart from formatTime, which reads the current time,
 * their results depend only on their arguments. A row's preview starts as previewText and
 * senderPrefix; richPreview can take such a text and prefix and split them into pieces when
 * animated emoji are present.
 */
#include "features/chat/providers/chat_row_display.h"

#include <chrono>

#include "core/constants/emoji_animations.h"
#include "features/chat/widgets/message_bubble/bubble_emoji.h"

namespace lanmere::chat_row_display {

QString unreadBadgeText(std::int64_t count)
{
    if (count < 1000)
        return QString::number(count);
    // Adding 50 before dividing by 100 rounds to the nearest tenth of a thousand: 1249 gives 12
    // and "1.2K", 1250 gives 13 and "1.3K". 1000 shows as "1.0K".
    const std::int64_t tenths = (count + 50) / 100;
    return QStringLiteral("%1.%2K").arg(tenths / 10).arg(tenths % 10);
}

QString pendingPillText(std::int64_t count)
{
    // Without a positive count the pill still shows, just without a number.
    if (count < 1)
        return QStringLiteral("待审批");
    // 99 is still written out; the cap starts at 100.
    return QStringLiteral("待审批 ") + (count >= 100 ? QStringLiteral("99+") : QString::number(count));
}

QString typeTag(ChatItemType type)
{
    switch (type) {
    case ChatItemType::Group:
        return QStringLiteral("群组");
    case ChatItemType::Channel:
        return QStringLiteral("频道");
    case ChatItemType::Private:
        break;
    }
    return QString();
}

namespace {

// Literals: a scroll reads these for every row, and a copy of one allocates nothing.
struct TypeLook
{
    QString label;
    QString icon;
};

// Single source for both the label and the icon, so the two cannot disagree about which kinds have
// one. Text and no kind give nothing.
std::optional<TypeLook> lookOf(const std::optional<MessageContentType> &type)
{
    if (!type)
        return std::nullopt;
    switch (*type) {
    case MessageContentType::Photo:
        return TypeLook{QStringLiteral("[图片]"), QStringLiteral("photo")};
    case MessageContentType::Video:
        return TypeLook{QStringLiteral("[视频]"), QStringLiteral("videocam")};
    case MessageContentType::Voice:
        return TypeLook{QStringLiteral("[语音]"), QStringLiteral("mic")};
    case MessageContentType::File:
        return TypeLook{QStringLiteral("[文件]"), QStringLiteral("description")};
    case MessageContentType::Sticker:
        return TypeLook{QStringLiteral("[表情]"), QStringLiteral("emoji_emotions")};
    case MessageContentType::Location:
        return TypeLook{QStringLiteral("[位置]"), QStringLiteral("location_on")};
    case MessageContentType::Contact:
        return TypeLook{QStringLiteral("[联系人名片]"), QStringLiteral("contact_page")};
    case MessageContentType::Call:
        return TypeLook{QStringLiteral("[通话]"), QStringLiteral("call")};
    case MessageContentType::Text:
        break;
    }
    return std::nullopt;
}

} // namespace

QString messageTypeLabel(const std::optional<MessageContentType> &type)
{
    const std::optional<TypeLook> look = lookOf(type);
    return look ? look->label : QString();
}

QString messageTypeIcon(const std::optional<MessageContentType> &type)
{
    const std::optional<TypeLook> look = lookOf(type);
    return look ? look->icon : QString();
}

QString redPacketLabel()
{
    return QStringLiteral("[红包]");
}

QString transferLabel()
{
    return QStringLiteral("[转账]");
}

QString senderPrefix(const ChatItem &item)
{
    // A sender that is present but empty still yields ": ", since only its absence is tested.
    if (item.type != ChatItemType::Group || !item.lastMessageSender)
        return QString();
    return *item.lastMessageSender + QStringLiteral(": ");
}

QString previewText(const ChatItem &item)
{
    // An empty text counts as missing, so a photo without a caption shows "[图片]".
    if (item.lastMessage && !item.lastMessage->isEmpty())
        return *item.lastMessage;
    return messageTypeLabel(item.lastMessageType);
}

QVariant RichPreview::toVariant() const
{
    if (pieces.isEmpty())
        return QVariantMap();
    // Two lists of strings rather than a map per piece: every row of a long list makes one.
    QStringList texts;
    // Both lists are filled in step: index i in one belongs to index i in the other, so a piece
    // without an asset still adds an empty string.
    QStringList assets;
    texts.reserve(pieces.size());
    assets.reserve(pieces.size());
    for (const BubbleText::Run &piece : pieces) {
        texts.append(piece.text);
        assets.append(piece.asset);
    }
    return QVariantMap{{QStringLiteral("emojiSize"), emojiSize},
                       {QStringLiteral("texts"), texts},
                       {QStringLiteral("assets"), assets}};
}

// Tries the emoji-only form first and falls back to inline runs. No pieces tells the caller to
// draw the line as plain text.
RichPreview richPreview(const QString &prefix, const QString &text)
{
    RichPreview preview;
    // Quick way out before the costly split into grapheme clusters.
    if (!EmojiAnimations::mayContainAnimatedEmoji(text))
        return preview;
    // Called only once pieces exist; adding the prefix earlier would make an otherwise empty
    // result look rich.
    const auto withPrefix = [&prefix](QList<BubbleText::Run> &pieces) {
        if (!prefix.isEmpty())
            pieces.prepend({BubbleText::Kind::plain, prefix, QString()});
    };
    // The text is split once; the emoji-only test takes the trimmed text, which is most often
    // the same.
    const QStringList clusters = BubbleEmoji::graphemeClusters(text);
    const QString trimmed = text.trimmed();
    // Trimming only removes characters, so equal sizes mean equal texts and the clusters already
    // split can be reused. Otherwise the trimmed text is examined afresh.
    const std::optional<BubbleEmoji::Info> pure =
        trimmed.size() == text.size() ? BubbleEmoji::pureEmojiOf(clusters) : BubbleEmoji::detectPureEmoji(trimmed);
    // Emoji without an animation count as emoji here but leave no frame.
    if (pure) {
        for (const AnimatedEmoji &emoji : pure->emojis) {
            if (!emoji.file.isEmpty())
                preview.pieces.append({BubbleText::Kind::animated, emoji.emoji, emoji.path()});
        }
        // When none of the emoji has an animation, control goes on to the run splitting below
        // instead of returning an empty preview.
        if (!preview.pieces.isEmpty()) {
            preview.emojiSize = 20;
            withPrefix(preview.pieces);
            return preview;
        }
    }
    // Uses the clusters of the untrimmed text, so spaces around the emoji are still part of the
    // input here.
    preview.pieces = BubbleText::animatedRuns(clusters);
    if (!preview.pieces.isEmpty()) {
        preview.emojiSize = 18;
        withPrefix(preview.pieces);
    }
    return preview;
}

// Maps by name rather than by number, so it does not depend on the order of the two enums.
ChatType toChatType(ChatItemType type)
{
    switch (type) {
    case ChatItemType::Group:
        return ChatType::Group;
    case ChatItemType::Channel:
        return ChatType::Channel;
    case ChatItemType::Private:
        break;
    }
    return ChatType::Private;
}

// Differs from ChatItem::time after the first day: whole days up to a week, then the date without
// a year. nextEditLabelChange follows the same bands and must change with them.
QString formatTime(const std::optional<Timestamp> &time)
{
    using namespace std::chrono;
    if (!time)
        return QString();
    const auto elapsed = Timestamp::now().toUtc() - time->toUtc();
    if (elapsed < minutes(1))
        return QStringLiteral("刚刚");
    if (elapsed < hours(1))
        return QString::number(duration_cast<minutes>(elapsed).count()) + QStringLiteral("分钟前");
    const CivilTime local = time->toLocal();
    if (elapsed < days(1))
        return QStringLiteral("%1:%2").arg(local.hour, 2, 10, QLatin1Char('0')).arg(local.minute, 2, 10, QLatin1Char('0'));
    // duration_cast drops the remainder, so 3 days and 20 hours reads "3天前".
    if (elapsed < days(7))
        return QString::number(duration_cast<days>(elapsed).count()) + QStringLiteral("天前");
    return QStringLiteral("%1/%2").arg(local.month).arg(local.day);
}

} // namespace lanmere::chat_row_display
