/*
 * Cuts a text into runs by walking its UTF-16 units, joining surrogate pairs into code points and
 * looking each up in a range table. Neighbouring characters that aren't emoji collect in one plain
 * run, while each emoji gets its own run, animated if the animation table has a file for it.
 * Joined in order, the runs give back the original text.
 */
#include "animated_emoji_text.h"

#include <array>
#include <utility>

#include "core/constants/emoji_animations.h"

namespace lanmere {

namespace {

// Both ends of a range are inclusive.
constexpr std::array<std::pair<char32_t, char32_t>, 33> kEmojiRanges{{
    {0x231A, 0x231B},   {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x25AA, 0x25AB},   {0x25B6, 0x25B6},
    {0x25C0, 0x25C0},   {0x25FB, 0x25FE},   {0x2600, 0x27BF},   {0x2934, 0x2935},   {0x2B05, 0x2B07},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},
    {0x3297, 0x3297},   {0x3299, 0x3299},   {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F170, 0x1F171},
    {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1E0, 0x1F1FF}, {0x1F201, 0x1F202},
    {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F900, 0x1FAFF},
}};

} // namespace

bool AnimatedEmojiText::isEmojiCodePoint(char32_t codePoint)
{
    for (const auto &[first, last] : kEmojiRanges) {
        if (codePoint >= first && codePoint <= last)
            return true;
    }
    return false;
}

QList<AnimatedEmojiText::Run> AnimatedEmojiText::split(const QString &text)
{
    QList<Run> runs;
    qsizetype plainStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar unit = text.at(i);
        // A surrogate without its partner is taken as a single unit; it lies in no range and stays
        // in the plain text.
        const bool pair = unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(unit, text.at(i + 1)) : unit.unicode();
        const qsizetype width = pair ? 2 : 1;
        if (!isEmojiCodePoint(codePoint)) {
            i += width;
            continue;
        }
        // For "a😀b" the emoji starts at 1 and is two units wide: "a" is flushed here, plainStart
        // moves to 3, and "b" is added after the loop. Two emoji in a row leave no empty run
        // between them.
        if (i > plainStart)
            runs.append({Kind::plain, text.mid(plainStart, i - plainStart), QString()});
        const QString emoji = text.mid(i, width);
        const auto file = EmojiAnimations::emojiToFile().constFind(emoji);
        if (file != EmojiAnimations::emojiToFile().cend())
            runs.append({Kind::animated, emoji, EmojiAnimations::getPath(*file)});
        else
            runs.append({Kind::emojiText, emoji, QString()});
        i += width;
        plainStart = i;
    }
    if (plainStart < text.size())
        runs.append({Kind::plain, text.mid(plainStart), QString()});
    return runs;
}

} // namespace lanmere
