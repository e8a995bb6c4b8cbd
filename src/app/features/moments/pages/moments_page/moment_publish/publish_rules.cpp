/*
 * Stateless helpers that turn a tile count, a typed topic or a length in seconds into what is laid
 * out or shown.
 */
#include "features/moments/pages/moments_page/moment_publish/publish_rules.h"

#include <algorithm>

namespace lanmere::moment_publish {

QSizeF imageTileSize(int count, qreal pageWidth)
{
    if (count <= 1) {
        const qreal width = (pageWidth - 32) * 0.7;
        return {width, width * 0.75};
    }
    // On a page 390 wide, two tiles come to 177 and are held to 150, while three come to about
    // 116.7 and stay.
    const qreal side = count == 2 || count == 4 ? (pageWidth - 36) / 2 : (pageWidth - 40) / 3;
    const qreal held = std::clamp(side, 80.0, 150.0);
    return {held, held};
}

std::optional<QString> customTopic(const QString &typed)
{
    // Trimmed after the hashes go too, so "# #" is no topic.
    QString topic = typed.trimmed();
    topic.remove(QLatin1Char('#'));
    topic = topic.trimmed();
    if (topic.isEmpty())
        return std::nullopt;
    return topic;
}

QString durationText(int seconds)
{
    const int whole = std::max(0, seconds);
    // 3605 gives "60:05", since minutes do not roll over into hours.
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

} // namespace lanmere::moment_publish
