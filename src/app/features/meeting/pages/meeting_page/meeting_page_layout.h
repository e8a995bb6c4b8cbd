#pragma once

#include <QString>
#include <QtQmlIntegration>

namespace lanmere {

struct MeetingParticipant;

// The sizes of the meeting's video grid, from the width its box gives it.
struct MeetingGridGeometry
{
    Q_GADGET
    QML_VALUE_TYPE(meetingGridGeometry)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(double tileWidth MEMBER tileWidth)
    Q_PROPERTY(double tileHeight MEMBER tileHeight)
    Q_PROPERTY(double pagesHeight MEMBER pagesHeight)
public:
    double spacing = 6;
    double tileWidth = 0;
    double tileHeight = 0;
    double pagesHeight = 0; // three rows and the two gaps between them

    friend bool operator==(const MeetingGridGeometry &, const MeetingGridGeometry &) = default;
};

// What the meeting page derives from its detail and the window for drawing.
namespace meeting_page_layout {

inline constexpr double kWideFrom = 1080;
inline constexpr double kNarrowBelow = 720;
inline constexpr double kThreeColumnsFrom = 900;
inline constexpr int kGridRows = 3;
inline constexpr int kCompactTitleLength = 18;

// The trimmed title, cut after 18 characters (not UTF-16 units) with "...".
QString compactMeetingTitle(const QString &title);
// "进行中", "已结束", else the raw status.
QString meetingStatusText(const QString &status);
// The status in words, then the host's locks, joined by " / ".
QString participantStatusText(const MeetingParticipant &participant);

int gridColumns(double windowWidth);
int pageSize(int columns);
// At least one page, even for no tile.
int pageCount(int tiles, int columns);
MeetingGridGeometry gridGeometry(double width, int columns);

} // namespace meeting_page_layout

} // namespace lanmere
