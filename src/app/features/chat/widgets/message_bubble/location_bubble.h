#pragma once

#include <QString>
#include <QtQmlIntegration>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// A shared location as its card shows it. The map preview and the tap need both coordinates;
// without them the card is its texts only.
struct LocationBubble
{
    Q_GADGET
    QML_VALUE_TYPE(locationBubble)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString coordinateText MEMBER coordinateText)
    Q_PROPERTY(bool hasCoordinates MEMBER hasCoordinates)
    Q_PROPERTY(double latitude MEMBER latitude)
    Q_PROPERTY(double longitude MEMBER longitude)
public:
    QString title; // "位置" when the message names nothing
    QString detail; // the address, else the coordinate text, else empty
    QString coordinateText; // "lat, lng" with six decimals; empty without both
    bool hasCoordinates = false;
    double latitude = 0;
    double longitude = 0;

    static LocationBubble of(const MessageItem &message);

    friend bool operator==(const LocationBubble &, const LocationBubble &) = default;
};

} // namespace lanmere
