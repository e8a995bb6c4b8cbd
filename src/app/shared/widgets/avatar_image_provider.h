#pragma once

#include <QQuickAsyncImageProvider>

namespace lanmere {

// "image://avatar/<percent-encoded URL>?radius=<corner radius / side>": the avatar cache's file of that URL, downloaded
// into the cache when absent, decoded off the UI thread to cover the requested size, cut to
// it and to the avatar's shape, never at full resolution. Bytes that do not decode end as an error,
// like a failed download.
class AvatarImageProvider final : public QQuickAsyncImageProvider
{
public:
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // The size a picture of `original` is scaled to before the middle of `requested` is kept.
    static QSize decodedSize(const QSize &original, const QSize &requested);
};

} // namespace lanmere
