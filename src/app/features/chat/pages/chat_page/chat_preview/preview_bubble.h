#pragma once

#include <QColor>
#include <QString>

#include "features/chat/pages/chat_page/chat_preview/preview_message.h"
#include "features/settings/providers/bubble_colors.h"

namespace lanmere {

// What the preview draws for one message: either the large animated-emoji form (no bubble,
// badge or name) or a bubble in the chosen bubble colour with a text colour readable on it,
// and in groups and channels the sender's badge and name for others' messages.
struct PreviewBubble
{
    static constexpr const char *kMediaText = "[媒体消息]";

    bool isOwn = false;
    QString timeText; // local "HH:mm"; empty without a readable time

    bool emojiForm = false;
    QString emojiAsset; // the animation of the emoji form; empty: emojiText drawn large
    QString emojiText;

    QString text; // the bubble's text, "[媒体消息]" for an empty one
    QColor bubbleColor;
    QColor textColor;
    bool showBadge = false;
    QString badgeLetter;
    QColor senderColor;
    bool showName = false; // the name line above the text, for a name that is not empty
    QString senderName;

    static PreviewBubble of(const PreviewMessage &message, bool isPrivateChat, const QString &ownUserId,
                            const BubbleColors &colors);

    // Black at 87 % on a colour whose relative luminance exceeds 0.5, else white.
    static QColor textColorOn(const QColor &bubbleColor);
    // One of eight colours by the text hash of the sender's name (the avatar colours' hash).
    static QColor senderColorOf(const QString &senderName);
    // The name's first character upper-cased; "?" for an empty name.
    static QString badgeLetterOf(const QString &senderName);

    friend bool operator==(const PreviewBubble &, const PreviewBubble &) = default;
};

} // namespace lanmere
