/*
 * Turns a tap on a special chat bubble into a page push or a browser launch. Each call finds the
 * provider container through the QObject it is given, reads the service it needs from it and hands
 * the work over. The two viewers go to the app router as see-through pages, their inputs in a map;
 * both map calls get their URL from the same location service. Nothing is kept between calls, and
 * without a container a call ends early, mapPreview with an empty URL.
 */
#include "features/chat/widgets/message_bubble/bubble_kind_taps.h"

#include "core/platform/platform.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/utils/location_map.h"
#include "shared/utils/url_launcher.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

void BubbleKindTaps::openImage(QObject *context, const QString &viewerReference, bool isLocal)
{
    ProviderContainer *container = requireContainer(context, "BubbleKindTaps.openImage");
    if (!container || viewerReference.isEmpty())
        return;
    // The keys are plain strings the compiler cannot check, so renaming one here means renaming it
    // in the page too.
    QVariantMap inputs{{QStringLiteral("imageUrl"), viewerReference}, {QStringLiteral("isLocal"), isLocal}};
    // Detached, so the tap handler returns without waiting for the push.
    startDetached(container->read(appRouterProvider)
                      ->pushPage(QStringLiteral("ImagePreviewPage"), std::move(inputs), PageKind::SeeThroughFade, {},
                                 SeeThrough{kViewerDim, false, Qt::BottomEdge}));
}

void BubbleKindTaps::openVideo(QObject *context, const QString &videoReference, bool isLocal,
                               const QString &thumbnailReference)
{
    ProviderContainer *container = requireContainer(context, "BubbleKindTaps.openVideo");
    if (!container || videoReference.isEmpty())
        return;
    QVariantMap inputs{{QStringLiteral("videoUrl"), videoReference},
                       {QStringLiteral("isLocal"), isLocal},
                       {QStringLiteral("thumbnailUrl"), thumbnailReference}};
    // A dim of 1.0 is fully opaque, against the picture viewer's 0.87.
    startDetached(container->read(appRouterProvider)
                      ->pushPage(QStringLiteral("VideoPlayerPage"), std::move(inputs), PageKind::SeeThroughFade, {},
                                 SeeThrough{1.0, false, Qt::BottomEdge}));
}

QUrl BubbleKindTaps::mapPreview(QObject *context, double latitude, double longitude)
{
    ProviderContainer *container = requireContainer(context, "BubbleKindTaps.mapPreview");
    if (!container)
        return QUrl();
    return MediaImageProvider::sourceOf(container->read(locationMapProvider)->staticMapUrl(latitude, longitude));
}

void BubbleKindTaps::openMap(QObject *context, double latitude, double longitude)
{
    ProviderContainer *container = requireContainer(context, "BubbleKindTaps.openMap");
    if (!container)
        return;
    // A failed launch is silent.
    Platform::urlLauncher().openWebUrl(container->read(locationMapProvider)->webMapUrl(latitude, longitude));
}

} // namespace lanmere
