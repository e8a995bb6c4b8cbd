#pragma once

#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include <cstdint>
#include <optional>

#include "features/chat/providers/message_item.h"
#include "features/chat/widgets/message_bubble/status_icon.h"

namespace lanmere {

// A video message as its card shows it: the card's size, the thumbnail, the upload disc or the
// play button, the chips, and what the player opens.
struct VideoBubble
{
    Q_GADGET
    QML_VALUE_TYPE(videoBubble)
    Q_PROPERTY(QSizeF card MEMBER card)
    // The thumbnail as the card loads it (a file URL for this device's own, else the bounded
    // copy of the media images) and as the player's cover takes it; empty without one.
    Q_PROPERTY(QUrl thumbnailSource MEMBER thumbnailSource)
    Q_PROPERTY(QString thumbnailReference MEMBER thumbnailReference)
    // What the player opens: the file path when local, else the web URL; empty: no player.
    Q_PROPERTY(QString videoReference MEMBER videoReference)
    Q_PROPERTY(bool isLocal MEMBER isLocal)
    Q_PROPERTY(bool uploading MEMBER uploading)
    Q_PROPERTY(double uploadProgress MEMBER uploadProgress)
    Q_PROPERTY(QString uploadText MEMBER uploadText)
    // Empty: no chip.
    Q_PROPERTY(QString durationText MEMBER durationText)
    Q_PROPERTY(QString sizeText MEMBER sizeText)
    Q_PROPERTY(lanmere::StatusIcon statusIcon MEMBER statusIcon)
public:
    QSizeF card;
    QUrl thumbnailSource;
    QString thumbnailReference;
    QString videoReference;
    bool isLocal = false;
    bool uploading = false;
    double uploadProgress = 0;
    QString uploadText;
    QString durationText;
    QString sizeText;
    StatusIcon statusIcon;

    static VideoBubble of(const MessageItem &message);

    // The card for a video of this size: its shape (width ÷ height, 16:9 when unknown) kept
    // within 1:2 … 2:1 inside 180–280 × 100–400.
    static QSizeF cardSize(std::optional<std::int64_t> width, std::optional<std::int64_t> height);
    // Whole minutes and two-digit seconds, rounded to the nearest second; "0:00" for none.
    static QString formatDuration(std::int64_t ms);

    friend bool operator==(const VideoBubble &, const VideoBubble &) = default;
};

} // namespace lanmere
