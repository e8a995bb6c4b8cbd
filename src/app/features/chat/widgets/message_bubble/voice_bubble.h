#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include <cstdint>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// A voice message as its bubble shows it: what plays, how long it is, and the accent of its
// side.
struct VoiceBubble
{
    Q_GADGET
    QML_VALUE_TYPE(voiceBubble)
    Q_PROPERTY(QString messageId MEMBER messageId)
    Q_PROPERTY(QUrl url MEMBER url)
    Q_PROPERTY(qint64 durationMs MEMBER durationMs)
    Q_PROPERTY(QString durationText MEMBER durationText)
    Q_PROPERTY(QColor accent MEMBER accent)
public:
    static constexpr int kBars = 20;

    QString messageId;
    // The own unsent message's file, else the reference on the web; the server's root
    // without one (a request that fails like any bad reference).
    QUrl url;
    qint64 durationMs = 0;
    QString durationText;
    QColor accent;

    static VoiceBubble of(const MessageItem &message);

    // Minutes and two-digit seconds, minutes unpadded and never folded into hours ("60:00").
    static QString formatDuration(std::int64_t ms);
    // The played fraction of the wave: 0 without a duration.
    static double progress(std::int64_t positionMs, std::int64_t durationMs);
    // The bars' heights as fractions of the wave's height: the same for every bubble.
    static const QList<double> &barHeights();

    friend bool operator==(const VoiceBubble &, const VoiceBubble &) = default;
};

} // namespace lanmere
