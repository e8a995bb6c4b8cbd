/*
 * Builds a location card's texts and coordinates from a message, falling back step by step where
 * the message leaves a text blank.
 */
#include "features/chat/widgets/message_bubble/location_bubble.h"

#include "features/chat/utils/location_map.h"

namespace lanmere {

LocationBubble LocationBubble::of(const MessageItem &message)
{
    LocationBubble location;
    const QString title = message.locationTitle.value_or(QString()).trimmed();
    // The title is trimmed before this test, so one made of spaces gives way to the message
    // content.
    location.title = title.isEmpty() ? message.content : title;
    if (location.title.isEmpty())
        location.title = QStringLiteral("位置");
    if (message.latitude && message.longitude) {
        location.coordinateText
            = LocationMap::coordinatePair(*message.latitude, *message.longitude, QStringLiteral(", "));
        // The flag follows the text, not the numbers: an empty pair text turns the coordinates
        // off.
        location.hasCoordinates = !location.coordinateText.isEmpty();
        location.latitude = *message.latitude;
        location.longitude = *message.longitude;
    }
    const QString address = message.address.value_or(QString()).trimmed();
    location.detail = address.isEmpty() ? location.coordinateText : address;
    return location;
}

} // namespace lanmere
