/*
 * Prints start-up milestones on standard output, one flushed line each. Locations come from the
 * router's signal. The first frame with the splash is found by two window signals sharing one
 * Progress object: afterSynchronizing inspects the item tree, and frameSwapped then reports once.
 */
#include "startup_trace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>

#include <atomic>
#include <cstdio>
#include <memory>

#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"
#include "host_window.h"

namespace {

// In the tree of items drawn, where the QObject tree may not lead (pages made by the root stack).
QQuickItem *drawnItem(QQuickItem *item, const QString &objectName)
{
    // A null root comes back as null, the same answer as no match.
    if (!item || item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = drawnItem(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

void trace(const QByteArray &event)
{
    std::fputs(("lanmere: " + event + "\n").constData(), stdout);
    std::fflush(stdout);
}

void traceArguments(const QStringList &arguments)
{
    trace("arguments " + QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact));
}

void traceLocations(HostWindow &window)
{
    lanmere::ProviderContainer *container = lanmere::containerOf(window.engine());
    // Without a container nothing is printed or connected, so call this once the engine has one.
    if (!container)
        return;
    const std::shared_ptr<lanmere::AppRouter> router = container->read(lanmere::appRouterProvider);
    // The signal tells only of later changes, so the present location is printed first.
    trace("location " + router->location().toUtf8());
    // The lambda holds a raw pointer, since a shared_ptr kept in the router's own connection would
    // keep the router alive.
    QObject::connect(router.get(), &lanmere::AppRouter::locationChanged, router.get(),
                     [router = router.get()] { trace("location " + router->location().toUtf8()); });
}

void traceSplashDrawn(HostWindow &window)
{
    struct Progress
    {
        std::atomic<bool> synced = false; // a frame with the content was synchronised
        std::atomic<bool> reported = false;
    };
    // Both lambdas own the state, so it lasts as long as either connection.
    auto progress = std::make_shared<Progress>();
    QObject::connect(
        &window, &QQuickWindow::afterSynchronizing, &window,
        [&window, progress] {
            if (progress->synced)
                return;
            const QQuickItem *logo = drawnItem(window.contentItem(), QStringLiteral("splashLogo"));
            const QQuickItem *content = drawnItem(window.contentItem(), QStringLiteral("splashContent"));
            constexpr int imageReady = 1; // QQuickImageBase::Ready
            if (logo && content && logo->property("status").toInt() == imageReady && content->opacity() > 0)
                progress->synced = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [progress] {
            // The direct connection runs this with the swap itself; a queued call could come after
            // later frames. The exchange lets one frame alone print the line.
            if (progress->synced && !progress->reported.exchange(true))
                trace("splash drawn");
        },
        Qt::DirectConnection);
}
