/*
 * Goes from the context object to its QML engine, on to that engine's container and its router,
 * then waits for the pushed page to close. A null context, engine or container ends the call with
 * nothing shown.
 */
#include "shared/widgets/in_app_browser/in_app_browser_sheet.h"

#include <QQmlEngine>
#include <QVariantMap>

#include <memory>

#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"

namespace lanmere {

const QString InAppBrowserSheet::kPage = QStringLiteral("InAppBrowserPage");

QCoro::Task<> InAppBrowserSheet::present(QObject *context, QString url)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    ProviderContainer *container = engine ? containerOf(engine) : nullptr;
    if (!container)
        co_return;
    // Held by this frame: the router outlives a container rebuilt while the page is open.
    const std::shared_ptr<AppRouter> router = container->read(appRouterProvider);
    QVariantMap inputs{{QStringLiteral("url"), std::move(url)}};
    const SeeThrough barrier{kBarrierDim, true, Qt::BottomEdge};
    // The value the page closes with is dropped, so callers learn only that it has closed.
    QCoro::Task<QVariant> closed = router->pushPage(kPage, std::move(inputs), PageKind::SeeThroughSlide, {}, barrier);
    co_await std::move(closed);
}

} // namespace lanmere
