#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

#include "core/constants/animated_emoji.h"

namespace lanmere {

// The animated emoji shipped with the client as Lottie files.
class EmojiAnimations
{
public:
    // The 117 rows in the picker's order; every emoji and every file occurs once.
    static const QList<AnimatedEmoji> &table();
    // Emoji to file name, built once for the process.
    static const QHash<QString, QString> &emojiToFile();
    // The asset path of an animation file: "assets/emoji/lottie/" + the file name.
    static QString getPath(const QString &fileName);
    // The row of exactly that emoji (variation selector included), or none.
    static std::optional<AnimatedEmoji> findByEmoji(const QString &text);
    // Whether some code point of the text begins one of the table's emoji: a text without one
    // holds none of them, so it need not be split into characters and looked up.
    static bool mayContainAnimatedEmoji(QStringView text);
};

} // namespace lanmere
