#pragma once

#include <QQuickAsyncImageProvider>
#include <QImage>
#include <QSizeF>
#include <QUrl>

namespace lanmere {

// "image://media/<percent-encoded URL>": a message picture from the web, fetched through the
// client's one network image cache (no REST token), kept as a bounded copy by MediaImageStore
// and decoded off the UI thread at the size the view asks (its sourceSize), never larger.
// Bytes that are no picture end as an error, like a failed download. A query
// "?corners=<top left>,<top right>,<bottom left>,<bottom right>&box=<w>x<h>" cuts the picture's
// corners round as they show when it is stretched over a box of that size.
class MediaImageProvider final : public QQuickAsyncImageProvider
{
public:
    static constexpr const char *kId = "media";

    // The source a view loads for an http(s) URL; empty for any other.
    static QUrl sourceOf(const QUrl &webUrl);

    struct Corners
    {
        qreal topLeft = 0;
        qreal topRight = 0;
        qreal bottomLeft = 0;
        qreal bottomRight = 0;
        QSizeF box;

        bool isNull() const { return box.isEmpty() || (!topLeft && !topRight && !bottomLeft && !bottomRight); }
        static Corners parse(QStringView query);
    };
    // The picture with its corners cut as they show over the box; unchanged for no corners.
    static QImage cutCorners(const QImage &picture, const Corners &corners);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;
};

} // namespace lanmere
