#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <optional>

#include "core/constants/animated_emoji.h"

namespace lanmere {

// How a message text relates to emoji: whether it is worth splitting for inline animations,
// and whether it is only one to three emoji, drawn large without a bubble.
class BubbleEmoji
{
public:
    // The emoji of a pure-emoji text, in text order; one outside the animated table has a row
    // of its own making (no name, no file).
    struct Info
    {
        QList<AnimatedEmoji> emojis;

        int count() const { return int(emojis.size()); }
        // The side of each emoji's box: 100 for one, 80 for two, 64 for three.
        int size() const;
        // Maps with "emoji" and "asset" (empty when the emoji has no animation).
        QVariantList emojiList() const;

        // The same emoji with the same animations.
        friend bool operator==(const Info &a, const Info &b)
        {
            return std::equal(a.emojis.cbegin(), a.emojis.cend(), b.emojis.cbegin(), b.emojis.cend(),
                              [](const AnimatedEmoji &x, const AnimatedEmoji &y) {
                                  return x.emoji == y.emoji && x.file == y.file;
                              });
        }
    };

    // Extended grapheme clusters: families, flags, skin tones and keycaps stay whole.
    static QStringList graphemeClusters(const QString &text);

    // A cheap test before the split: a code point of the ranges the animated emoji come from.
    static bool mightContainAnimatedEmoji(const QString &text);

    // The cluster starts with a code point of the emoji ranges.
    static bool isEmoji(const QString &cluster);

    // The trimmed text is one to three clusters, each an emoji; nothing otherwise.
    static std::optional<Info> detectPureEmoji(const QString &content);
    // The same for a trimmed text already split into clusters.
    static std::optional<Info> pureEmojiOf(const QStringList &clusters);
};

} // namespace lanmere
