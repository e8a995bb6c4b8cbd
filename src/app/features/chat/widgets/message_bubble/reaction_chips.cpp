/*
 * Folds a message's flat reaction list into one chip per emoji, and converts chips to variant
 * maps.
 */
#include "reaction_chips.h"

#include <QHash>

#include "core/constants/emoji_animations.h"

namespace lanmere {

QList<ReactionChip> ReactionChip::group(const QList<MessageReaction> &reactions)
{
    QList<ReactionChip> chips;
    // Holds each chip's index, not a pointer, because appending to the list can move the chips.
    QHash<QString, qsizetype> chipOf;
    for (const MessageReaction &reaction : reactions) {
        const auto found = chipOf.constFind(reaction.emoji);
        if (found != chipOf.cend()) {
            chips[*found].userNames.append(reaction.userName);
            continue;
        }
        // The size before the append is the index the new chip gets. Reactions a, b, a store 0 for
        // a and 1 for b, and the third only adds its user name to chip 0.
        chipOf.insert(reaction.emoji, chips.size());
        const std::optional<AnimatedEmoji> row = EmojiAnimations::findByEmoji(reaction.emoji);
        chips.append({reaction.emoji, row ? row->path() : QString(), {reaction.userName}});
    }
    return chips;
}

QVariantList ReactionChip::toVariantList(const QList<ReactionChip> &chips)
{
    QVariantList list;
    list.reserve(chips.size());
    for (const ReactionChip &chip : chips) {
        list.append(QVariantMap{{QStringLiteral("emoji"), chip.emoji},
                                {QStringLiteral("asset"), chip.asset},
                                {QStringLiteral("count"), chip.count()},
                                {QStringLiteral("userNames"), chip.userNames}});
    }
    return list;
}

} // namespace lanmere
