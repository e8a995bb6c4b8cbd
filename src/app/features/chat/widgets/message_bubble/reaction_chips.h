#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// The chips under a bubble: one per emoji reacted with, in the order each emoji first
// occurs, with who reacted with it.
struct ReactionChip
{
    QString emoji;
    QString asset; // the animation's asset path; empty for an emoji outside the table
    QStringList userNames;

    int count() const { return int(userNames.size()); }

    static QList<ReactionChip> group(const QList<MessageReaction> &reactions);
    // Maps of "emoji", "asset", "count" and "userNames".
    static QVariantList toVariantList(const QList<ReactionChip> &chips);

    friend bool operator==(const ReactionChip &, const ReactionChip &) = default;
};

} // namespace lanmere
