#pragma once

#include <QString>
#include <QUrl>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// What a bubble or a viewer loads for a message's media reference. A path is read from the
// disk only for an own item this device made and the server has not replaced yet (sending or
// failed: the server never gives those), whose reference is the file the composer handed in;
// everything else, own messages from the server included, is loaded from the web: an http(s)
// reference as it is, any other from the server, so a reference in a message can never make
// the client open or copy a local file.
struct MediaReference
{
    QUrl url; // a file URL when local, else http(s); empty when there is nothing to load
    QString localPath; // the file, when local
    bool isLocal = false;

    bool isEmpty() const { return url.isEmpty(); }

    // The image bubble's rule for `reference` (the message's media URL when none is given).
    static MediaReference of(const MessageItem &message, const QString &reference);
    static MediaReference of(const MessageItem &message);
    // Whether `reference` of this message names a file on this device.
    static bool isLocalFile(const MessageItem &message, const QString &reference);

    friend bool operator==(const MediaReference &, const MediaReference &) = default;
};

} // namespace lanmere
