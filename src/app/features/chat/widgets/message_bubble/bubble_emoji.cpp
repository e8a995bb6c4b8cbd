/*
 * Splits text into grapheme clusters and decides whether it consists of one to three emoji.
 * Detection trims the text, splits it, then looks up each cluster in the animation table and falls
 * back to the code point ranges; the first cluster that fits neither ends it. The resulting Info
 * gives QML the box size and a row for each emoji.
 */
#include "bubble_emoji.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <utility>

#include "core/constants/emoji_animations.h"

namespace lanmere {

namespace {

struct Range
{
    char32_t first;
    char32_t last;
};

template<std::size_t N>
bool inRanges(char32_t codePoint, const Range (&ranges)[N])
{
    for (const Range &range : ranges) {
        if (codePoint >= range.first && codePoint <= range.last)
            return true;
    }
    return false;
}

// Both ends of a range are included. This table is narrower than the next: U+2764, the heart, is
// in kEmojiStarts but not here.
constexpr Range kAnimatedSources[] = {{0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF}, {0x2600, 0x26FF}};
constexpr Range kEmojiStarts[] = {{0x1F300, 0x1F9FF}, {0x2600, 0x27BF}, {0xFE00, 0xFE0F}, {0x1F1E0, 0x1F1FF}};

bool isRegionalIndicator(char32_t codePoint)
{
    return codePoint >= 0x1F1E6 && codePoint <= 0x1F1FF;
}

char32_t firstCodePoint(const QString &text)
{
    // The 0 for empty text and the bare value of an unpaired surrogate lie outside all the ranges
    // above, so neither passes as an emoji.
    if (text.isEmpty())
        return 0;
    const QChar first = text.at(0);
    return first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()
        ? QChar::surrogateToUcs4(first, text.at(1))
        : first.unicode();
}

// A cluster made only of regional indicators (each two code units).
bool onlyRegionalIndicators(const QString &cluster)
{
    // An indicator lies above U+FFFF and takes a surrogate pair, so an odd length already rules
    // the cluster out.
    if (cluster.isEmpty() || cluster.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < cluster.size(); i += 2) {
        if (!isRegionalIndicator(firstCodePoint(cluster.mid(i, 2))))
            return false;
    }
    return true;
}

// A run of regional indicators as flags: pairs from the run's start, an odd one last.
void appendFlags(QStringList &clusters, const QString &indicators)
{
    // Four code units are two indicators, one flag. Three indicators, six units, give a flag and
    // then a single indicator.
    for (qsizetype i = 0; i < indicators.size(); i += 4)
        clusters.append(indicators.mid(i, 4));
}

} // namespace

int BubbleEmoji::Info::size() const
{
    switch (count()) {
    case 1:
        return 100;
    case 2:
        return 80;
    default:
        return 64;
    }
}

QVariantList BubbleEmoji::Info::emojiList() const
{
    QVariantList rows;
    rows.reserve(emojis.size());
    for (const AnimatedEmoji &emoji : emojis) {
        // A row without a file gets an empty asset, and path() is not asked for it.
        rows.append(QVariantMap{{QStringLiteral("emoji"), emoji.emoji},
                                {QStringLiteral("asset"), emoji.file.isEmpty() ? QString() : emoji.path()}});
    }
    return rows;
}

QStringList BubbleEmoji::graphemeClusters(const QString &text)
{
    QStringList clusters;
    // Qt 6.4 pairs the regional indicators of flags wrongly when an emoji stands right before
    // them ("👍🇨🇳" gives 👍, 🇨, 🇳): runs of them are paired again here.
    QString indicators;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end <= start)
            continue;
        const QString cluster = text.mid(start, end - start);
        start = end;
        // Held back, not appended: for "👍🇨🇳" the pieces 🇨 and 🇳 gather here and leave as one flag.
        if (onlyRegionalIndicators(cluster)) {
            indicators += cluster;
            continue;
        }
        // The held run goes out before the cluster that ended it, which keeps text order; exchange
        // empties it for the next run.
        appendFlags(clusters, std::exchange(indicators, QString()));
        clusters.append(cluster);
    }
    // A run at the very end of the text has no later cluster to flush it.
    appendFlags(clusters, indicators);
    return clusters;
}

bool BubbleEmoji::mightContainAnimatedEmoji(const QString &text)
{
    for (const char32_t codePoint : QStringView(text).toUcs4()) {
        if (inRanges(codePoint, kAnimatedSources))
            return true;
    }
    return false;
}

bool BubbleEmoji::isEmoji(const QString &cluster)
{
    // Only the first code point is tested, so modifiers and joined parts after it do not matter,
    // while a keycap starting with a digit fails.
    return !cluster.isEmpty() && inRanges(firstCodePoint(cluster), kEmojiStarts);
}

std::optional<BubbleEmoji::Info> BubbleEmoji::detectPureEmoji(const QString &content)
{
    const QString trimmed = content.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return pureEmojiOf(graphemeClusters(trimmed));
}

std::optional<BubbleEmoji::Info> BubbleEmoji::pureEmojiOf(const QStringList &clusters)
{
    // Spaces between emoji are clusters too: two emoji with a space make three, and the space then
    // fails the loop below.
    if (clusters.isEmpty() || clusters.size() > 3)
        return std::nullopt;
    Info info;
    for (const QString &cluster : clusters) {
        // The table comes first so that an emoji with an animation keeps its file; the range test
        // would only give a row without one.
        if (std::optional<AnimatedEmoji> row = EmojiAnimations::findByEmoji(cluster))
            info.emojis.append(std::move(*row));
        else if (isEmoji(cluster))
            info.emojis.append(AnimatedEmoji{cluster, QString(), QString(), EmojiCategory::faces});
        else
            return std::nullopt;
    }
    return info;
}

} // namespace lanmere
