#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

#include "core/services/api/chat_type.h"
#include "features/chat/providers/message_item.h"
#include "features/chat/providers/timeline_kind.h"
#include "features/chat/widgets/message_bubble/message_bubble_values.h"

namespace lanmere {

// What the conversation around the messages decides about every row.
struct TimelineInputs
{
    QString currentUserId;
    ChatType chatType = ChatType::Private;
    QHash<QString, QString> contactNames; // sender id or uuid to the contact's name
    bool avatarTapEnabled = true;
    QString highlightedMessageId;
    bool selectionMode = false;
    QSet<QString> selectedMessageIds;
    QColor outgoingColor;
    QColor incomingColor;
    // The oldest message not yet read: the unread divider stands above it. Empty: none.
    QString firstUnreadMessageId;

    friend bool operator==(const TimelineInputs &, const TimelineInputs &) = default;
};

// One row of the conversation's message list: the message as shown (contact name applied)
// and what its neighbours, the day and the conversation decide about it, as the row's
// delegate reads it; or a divider row (the day's, the unread one), which has no message and
// shows `dividerText`. The message is shared, not copied: rows are derived again on every
// change of a long list, and the view gets the row by value.
struct TimelineRow
{
    Q_GADGET
    QML_VALUE_TYPE(timelineRow)
    Q_PROPERTY(lanmere::TimelineKind::Kind kind MEMBER kind)
    Q_PROPERTY(QString messageId READ messageId)
    // Where the row stands.
    Q_PROPERTY(QString dividerText MEMBER dividerText)
    Q_PROPERTY(bool isFirstInGroup MEMBER isFirstInGroup)
    Q_PROPERTY(bool isLastInGroup MEMBER isLastInGroup)
    Q_PROPERTY(QString lineText MEMBER lineText)
    Q_PROPERTY(bool isHighlighted MEMBER isHighlighted)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
    Q_PROPERTY(bool selectionMode MEMBER selectionMode)
    Q_PROPERTY(bool showSenderName MEMBER showSenderName)
    Q_PROPERTY(bool avatarTapEnabled MEMBER avatarTapEnabled)
    Q_PROPERTY(bool isGroup MEMBER isGroup)
    Q_PROPERTY(QString timeText MEMBER timeText)
    // In selection mode a row only shows: the avatar still opens the profile, nothing mentions.
    Q_PROPERTY(bool profileTapEnabled READ profileTapEnabled)
    Q_PROPERTY(bool mentionEnabled MEMBER mentionEnabled)
    // The message.
    Q_PROPERTY(QString senderId READ senderId)
    Q_PROPERTY(QString senderName READ senderName)
    Q_PROPERTY(QString senderAvatar READ senderAvatar)
    Q_PROPERTY(QString senderNicknameColor READ senderNicknameColor)
    Q_PROPERTY(QString senderEmojiAvatar READ senderEmojiAvatar)
    Q_PROPERTY(QString content READ content)
    Q_PROPERTY(bool isOutgoing READ isOutgoing)
    Q_PROPERTY(QString status READ status)
    Q_PROPERTY(bool isEdited READ isEdited)
    Q_PROPERTY(bool hasReply READ hasReply)
    Q_PROPERTY(QString replyMessageId READ replyMessageId)
    Q_PROPERTY(QString replySenderName READ replySenderName)
    Q_PROPERTY(QString replyContent READ replyContent)
    // What the bubble shows of it.
    Q_PROPERTY(QString previewText READ previewText)
    Q_PROPERTY(lanmere::BubblePalette palette READ palette)
    Q_PROPERTY(lanmere::StatusIcon statusIcon READ statusIcon)
    Q_PROPERTY(lanmere::BubbleText textRuns READ textRuns)
    Q_PROPERTY(int emojiSize READ emojiSize)
    Q_PROPERTY(QVariantList emojis READ emojis)
    Q_PROPERTY(QVariantList reactions READ reactions)
    Q_PROPERTY(QColor senderColor READ senderColor)
    // The values of the special kinds; each set for a row of its kind only.
    Q_PROPERTY(lanmere::CallBubble call READ call)
    Q_PROPERTY(lanmere::ContactCardBubble contactCard READ contactCard)
    Q_PROPERTY(lanmere::LocationBubble location READ location)
    Q_PROPERTY(lanmere::StickerBubble sticker READ sticker)
    Q_PROPERTY(lanmere::ImageBubble image READ image)
    Q_PROPERTY(lanmere::WalletCardBubble walletCard READ walletCard)
    Q_PROPERTY(lanmere::FileBubble file READ file)
    Q_PROPERTY(lanmere::VoiceBubble voice READ voice)
    Q_PROPERTY(lanmere::VideoBubble video READ video)

public:
    std::shared_ptr<const MessageItem> source; // as the chat's list holds it
    std::shared_ptr<const MessageItem> message; // as shown; the same as `source` when not renamed
    TimelineKind::Kind kind = TimelineKind::Text;
    QDate date; // the message's local day
    QString dividerText; // a message's: the day's divider above it, empty for none; a divider's text
    bool isFirstInGroup = true;
    bool isLastInGroup = true;
    QString lineText; // recall or system line shown instead of a bubble; empty for a bubble
    bool isHighlighted = false;
    bool isSelected = false;
    bool selectionMode = false;
    bool showSenderName = false;
    bool avatarTapEnabled = true;
    bool mentionEnabled = false; // a long press on the avatar inserts a mention
    bool isGroup = false;
    QString timeText; // "HH:mm"
    // What the bubble shows of the message in these colours; nothing for a line. Shared: the
    // view copies the row for every value it reads.
    QColor outgoingColor;
    QColor incomingColor;
    std::shared_ptr<const MessageBubbleValues> bubble;

    bool isLine() const { return !lineText.isEmpty(); }
    bool isDivider() const { return kind == TimelineKind::DayDivider || kind == TimelineKind::UnreadDivider; }
    // What keys the row in a list: a message's id; a day's divider by its day, so the divider
    // stays one row while older messages of that day arrive below it.
    QString key() const;

    // The message as shown; an empty one for a row made without one (a view's default).
    const MessageItem &shownMessage() const;
    QString messageId() const { return shownMessage().id; }
    bool profileTapEnabled() const { return selectionMode || avatarTapEnabled; }
    QString senderId() const;
    QString senderName() const;
    QString senderAvatar() const;
    QString senderNicknameColor() const;
    QString senderEmojiAvatar() const;
    QString content() const;
    bool isOutgoing() const;
    QString status() const;
    bool isEdited() const;
    // Only a text bubble quotes the message answered.
    bool hasReply() const;
    QString replyMessageId() const;
    QString replySenderName() const;
    QString replyContent() const;
    QString previewText() const;
    BubblePalette palette() const;
    StatusIcon statusIcon() const;
    BubbleText textRuns() const;
    // The side of each large emoji's box, and the emoji as maps of "emoji" and "asset".
    int emojiSize() const;
    QVariantList emojis() const;
    // Maps of "emoji", "asset", "count" and "userNames".
    QVariantList reactions() const;
    QColor senderColor() const;
    CallBubble call() const;
    ContactCardBubble contactCard() const;
    LocationBubble location() const;
    StickerBubble sticker() const;
    ImageBubble image() const;
    WalletCardBubble walletCard() const;
    FileBubble file() const;
    VoiceBubble voice() const;
    VideoBubble video() const;

    // The bubble values and the time follow from the message and the colours, so they are not
    // compared.
    friend bool operator==(const TimelineRow &a, const TimelineRow &b)
    {
        const bool sameMessage = a.message == b.message || (a.message && b.message && *a.message == *b.message);
        return sameMessage && a.kind == b.kind && a.date == b.date && a.dividerText == b.dividerText
               && a.isFirstInGroup == b.isFirstInGroup && a.isLastInGroup == b.isLastInGroup
               && a.lineText == b.lineText && a.isHighlighted == b.isHighlighted && a.isSelected == b.isSelected
               && a.selectionMode == b.selectionMode
               && a.showSenderName == b.showSenderName && a.avatarTapEnabled == b.avatarTapEnabled
               && a.isGroup == b.isGroup && a.outgoingColor == b.outgoingColor && a.incomingColor == b.incomingColor;
    }
};

} // namespace lanmere

// Every member moves by a plain copy of its bytes, so a long list of rows grows at either end
// without moving them one by one.
Q_DECLARE_TYPEINFO(lanmere::TimelineRow, Q_RELOCATABLE_TYPE);

namespace lanmere {

// The rows of `messages` (newest first), as `today` sees their days. What follows from a
// message alone (its shown copy, day, time and bubble values) is taken over from `previous`
// (the rows shown so far) while the message, its shown name and the colours are unchanged.
QList<TimelineRow> buildTimelineRows(const QList<MessageItem> &messages, const TimelineInputs &inputs,
                                     const QDate &today, const QList<TimelineRow> &previous = {});

// A change to the rows [first, first + count): they become `rows`.
struct TimelineRowPatch
{
    int first = 0;
    int count = 0;
    QList<TimelineRow> rows;
};

// The rows of `messages` as a change to `current`, the rows of the messages before under the
// same inputs and day, when the messages that differ from them lie in one run of at most
// `maxRows` (before and after): the run and its two neighbours, whose dividers and runs follow
// from it. Otherwise nothing, and the rows are to be built again as a whole.
std::optional<TimelineRowPatch> patchTimelineRows(const QList<MessageItem> &messages, const TimelineInputs &inputs,
                                                  const QDate &today, const QList<TimelineRow> &current, int maxRows);

} // namespace lanmere
