#pragma once

#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include "features/chat/providers/message_item.h"
#include "features/chat/widgets/message_bubble/status_icon.h"

namespace lanmere {

// An image message as its bubble shows it: what the bubble loads, the box it is drawn in, and
// what the viewer opens.
struct ImageBubble
{
    Q_GADGET
    QML_VALUE_TYPE(imageBubble)
    // A file URL for a picture of this device, else the bounded copy of the media images;
    // empty without a reference.
    Q_PROPERTY(QUrl source MEMBER source)
    // The viewer's picture: the file path when local, else the web URL; empty: no viewer.
    Q_PROPERTY(QString viewerReference MEMBER viewerReference)
    Q_PROPERTY(bool isLocal MEMBER isLocal)
    // The box from the message's size; not `sized`: the loaded picture's shape decides.
    Q_PROPERTY(bool sized MEMBER sized)
    Q_PROPERTY(QSizeF box MEMBER box)
    // The delivery mark in white, over the picture.
    Q_PROPERTY(lanmere::StatusIcon statusIcon MEMBER statusIcon)
public:
    QUrl source;
    QString viewerReference;
    bool isLocal = false;
    bool sized = false;
    QSizeF box;
    StatusIcon statusIcon;

    static ImageBubble of(const MessageItem &message);

    friend bool operator==(const ImageBubble &, const ImageBubble &) = default;
};

} // namespace lanmere
