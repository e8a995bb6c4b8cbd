#pragma once

#include <QList>
#include <QString>

namespace lanmere {

// A text cut into the pieces its view lays out: plain runs, emoji of the animated table
// (played from their file) and other emoji (drawn as text at 0.8 × the emoji size).
class AnimatedEmojiText
{
public:
    enum class Kind { plain, animated, emojiText };
    struct Run
    {
        Kind kind = Kind::plain;
        QString text;
        QString asset; // animated runs only

        bool operator==(const Run &) const = default;
    };

    // One code point of the emoji ranges; variation selectors, joiners and keycap parts are
    // never emoji, so they stay in the text beside.
    static bool isEmojiCodePoint(char32_t codePoint);
    // Empty for an empty text.
    static QList<Run> split(const QString &text);
};

} // namespace lanmere
