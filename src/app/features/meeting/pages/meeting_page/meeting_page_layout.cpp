/*
 * Computes the meeting page's texts and the measures of its participant grid from the arguments
 * alone, with no shared state. gridColumns turns the window width into 2 or 3 columns, and the
 * paging and geometry functions take that count, which must be at least 1 because they divide by
 * it.
 */
#include "features/meeting/pages/meeting_page/meeting_page_layout.h"

#include <QStringList>

#include <algorithm>

#include "core/services/api/meeting_participant.h"

namespace lanmere::meeting_page_layout {

QString compactMeetingTitle(const QString &title)
{
    const QString trimmed = title.trimmed();
    // Counted in code points, so a character outside the BMP is never split in half.
    const QList<uint> points = trimmed.toUcs4();
    if (points.size() <= kCompactTitleLength)
        return trimmed;
    // The dots are added on top of the limit, so a shortened title is three characters longer than
    // kCompactTitleLength.
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), kCompactTitleLength)
           + QStringLiteral("...");
}

QString meetingStatusText(const QString &status)
{
    if (status == QLatin1String("active"))
        return QStringLiteral("进行中");
    if (status == QLatin1String("ended"))
        return QStringLiteral("已结束");
    // An unknown status is shown as it came.
    return status;
}

QString participantStatusText(const MeetingParticipant &participant)
{
    QString status = participant.status;
    if (status == QLatin1String("joined"))
        status = QStringLiteral("已加入");
    else if (status == QLatin1String("invited"))
        status = QStringLiteral("已邀请");
    else if (status == QLatin1String("left"))
        status = QStringLiteral("已离开");
    else if (status == QLatin1String("kicked"))
        status = QStringLiteral("已移出");
    // The status always comes first, so a joined participant with muted audio reads "已加入 / 音频静音".
    QStringList parts{status};
    if (participant.mutedAudio)
        parts.append(QStringLiteral("音频静音"));
    if (participant.mutedVideo)
        parts.append(QStringLiteral("视频关闭"));
    return parts.join(QStringLiteral(" / "));
}

int gridColumns(double windowWidth)
{
    return windowWidth >= kThreeColumnsFrom ? 3 : 2;
}

int pageSize(int columns)
{
    return kGridRows * columns;
}

int pageCount(int tiles, int columns)
{
    const int size = pageSize(columns);
    // Rounds up and gives at least one page. With 6 tiles a page, 7 tiles give (7 + 5) / 6 = 2,
    // while 0 tiles give 0, raised to 1.
    return std::max(1, (tiles + size - 1) / size);
}

MeetingGridGeometry gridGeometry(double width, int columns)
{
    MeetingGridGeometry g;
    g.spacing = width >= 600 ? 8 : 6;
    // A width of 616 with 3 columns has two gaps of 8, so each tile is (616 - 16) / 3 = 200 wide
    // and 200 * 0.76 = 152 high. The lower bound keeps a width smaller than the gaps from giving
    // negative tiles.
    g.tileWidth = std::max(0.0, (width - (columns - 1) * g.spacing) / columns);
    g.tileHeight = g.tileWidth * (columns == 2 ? 0.84 : 0.76);
    g.pagesHeight = kGridRows * g.tileHeight + (kGridRows - 1) * g.spacing;
    return g;
}

} // namespace lanmere::meeting_page_layout
