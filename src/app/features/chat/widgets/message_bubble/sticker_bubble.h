#pragma once

#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// A sticker as its bubble shows it. A remote animation file plays the bundled copy of the same
// name when the client ships one, else the server's file once StickerAnimationStore has
// fetched and checked it (the animation player must only be given checked files); an "assets/"
// source must name a bundled file.
struct StickerBubble
{
    Q_GADGET
    QML_VALUE_TYPE(stickerBubble)
    // "fallback", "animation", "remoteAnimation" or "image".
    Q_PROPERTY(QString shows READ shows)
    Q_PROPERTY(QString asset MEMBER asset)
    Q_PROPERTY(QUrl image MEMBER image)
    Q_PROPERTY(QUrl remote MEMBER remote)
public:
    enum Kind { Fallback, Animation, RemoteAnimation, Image };
    Q_ENUM(Kind)

    Kind kind = Fallback;
    QString shows() const;
    QString asset; // Animation: the bundled file ("assets/emoji/lottie/…")
    QUrl image; // Image: a bundled picture, or a remote one through the media images
    QUrl remote; // RemoteAnimation: the http(s) file on the server

    // The trimmed content when it starts with "assets/", else the trimmed media URL when
    // there is one, else the trimmed content.
    static QString stickerSource(const MessageItem &message);
    // The lower-cased path of the source as a URL (or, when it does not parse as one, the part
    // before the first "?") ends with ".json".
    static bool isLottieSource(const QString &source);
    static StickerBubble of(const MessageItem &message);

    friend bool operator==(const StickerBubble &, const StickerBubble &) = default;
};

} // namespace lanmere
