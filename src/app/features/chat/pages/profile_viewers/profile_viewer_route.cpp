/*
 * Pushes the photo or video viewer as a see-through page that fades in over the current one. Both
 * public functions differ only in the page name they hand to openViewer, and the router's task
 * goes straight back to the caller.
 */
#include "features/chat/pages/profile_viewers/profile_viewer_route.h"

#include "core/router/app_router.h"

namespace lanmere {

namespace {

constexpr qreal kViewerDim = 0.87;

QCoro::Task<QVariant> openViewer(AppRouter &router, const char *page, QString url)
{
    return router.pushPage(QString::fromLatin1(page), {{QStringLiteral("url"), std::move(url)}}, PageKind::SeeThroughFade,
                           {}, SeeThrough{kViewerDim});
}

} // namespace

QCoro::Task<QVariant> openProfileImagePreview(AppRouter &router, QString url)
{
    return openViewer(router, "ProfileImagePreviewPage", std::move(url));
}

QCoro::Task<QVariant> openProfileVideoPlayer(AppRouter &router, QString url)
{
    return openViewer(router, "ProfileVideoPlayerPage", std::move(url));
}

} // namespace lanmere
