#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQmlIntegration>

namespace lanmere {

struct Moment;

// One picture of the card's media block: where it loads from, the index the viewer opens at
// and, on the ninth cell of a longer list, the "+n" of the pictures left out.
struct MomentMediaCell
{
    Q_GADGET
    QML_VALUE_TYPE(momentMediaCell)
    Q_PROPERTY(QUrl source MEMBER source)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString veilText MEMBER veilText)

public:
    QUrl source;
    int index = 0;
    QString veilText;

    friend bool operator==(const MomentMediaCell &, const MomentMediaCell &) = default;
};

// How a moment's media show on the full card.
struct MomentMediaBlock
{
    static constexpr int kMaxCells = 9;

    enum class Form { none, single, grid, video };
    Form form = Form::none;
    int columns = 0;
    QList<MomentMediaCell> cells;
    QStringList viewerUrls; // what the viewer pages through
    QUrl videoThumbnail;    // empty: the dark box

    static MomentMediaBlock of(const Moment &moment);
};

} // namespace lanmere
