#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// What the taps of the special bubbles start, over the context's engine (`BubbleKindTaps` in
// QML): the picture viewer, the video player, the web map, the stand-in wallet cards' notice;
// and the map preview's source, from the services the container deploys.
class BubbleKindTaps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static constexpr qreal kViewerDim = 0.87;

    // Pushes ImagePreviewPage over the conversation, which stays drawn beneath, dimmed.
    // Nothing without a reference.
    Q_INVOKABLE static void openImage(QObject *context, const QString &viewerReference, bool isLocal);
    // Pushes VideoPlayerPage over the conversation, which it blacks out. Nothing without a
    // video.
    Q_INVOKABLE static void openVideo(QObject *context, const QString &videoReference, bool isLocal,
                                      const QString &thumbnailReference);
    // The map preview through the media images; empty when the service makes no URL.
    Q_INVOKABLE static QUrl mapPreview(QObject *context, double latitude, double longitude);
    // Opens the point in the web map in the user's browser.
    Q_INVOKABLE static void openMap(QObject *context, double latitude, double longitude);
};

} // namespace lanmere
