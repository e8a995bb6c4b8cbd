#pragma once

#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

namespace lanmere {

struct Moment;

// What a waterfall card shows of its moment beyond the record itself: the cover (where it
// loads from, its shape, the size it is decoded at, its badge and the icon a failed load
// shows), whether the text block shows and the compact like count.
struct WaterfallTile
{
    Q_GADGET
    QML_VALUE_TYPE(waterfallTile)
    Q_PROPERTY(QUrl coverSource MEMBER coverSource)
    Q_PROPERTY(QString variant MEMBER variant)
    Q_PROPERTY(double aspectRatio MEMBER aspectRatio)
    Q_PROPERTY(QSizeF decodeSize MEMBER decodeSize)
    Q_PROPERTY(QString failureGlyph MEMBER failureGlyph)
    Q_PROPERTY(QString mediaCount MEMBER mediaCount)
    Q_PROPERTY(bool showsText MEMBER showsText)
    Q_PROPERTY(QString likeText MEMBER likeText)

public:
    static constexpr int kCoverWidth = 320;

    QUrl coverSource;
    // "none", "video", "single" or "several".
    QString variant = QStringLiteral("none");
    double aspectRatio = 1; // width to height
    QSizeF decodeSize;
    QString failureGlyph; // empty: the plain grey box
    QString mediaCount;   // the count badge of several pictures
    bool showsText = false;
    QString likeText; // empty at 0: the heart alone

    static WaterfallTile of(const Moment &moment);
    // "1.2w" from 10,000 on, "1.5k" from 1,000 on, else the number.
    static QString formatCount(int count);

    friend bool operator==(const WaterfallTile &, const WaterfallTile &) = default;
};

} // namespace lanmere
