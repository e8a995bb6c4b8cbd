/*
 * Carries the C++ router's state and commands across to QML. Navigation calls go straight to the
 * watched AppRouter, and its changes come back as signals, with new pages already turned into maps
 * by toQml. A view reads pages for the starting stack and then applies each stackChanged. Without
 * a container the subscription stays empty, and every method has to cope with that.
 */
#include "qml_router.h"

#include <QColor>
#include <QQmlEngine>

#include "core/router/app_router.h"
#include "core/router/page_registry.h"
#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"

namespace lanmere {

namespace {

// The map holds both the route's own inputs and the properties to create the page with. They are
// equal for a registered page; for an unknown one, file and properties describe the error page
// while page and inputs keep what was asked for.
QVariantMap toQml(const PageEntry &entry)
{
    const RoutePage &route = entry.route;
    const PageBuild built = page_registry::build(route.page, route.inputs);
    QVariantMap page{{QStringLiteral("id"), entry.id},
                     {QStringLiteral("name"), route.name},
                     {QStringLiteral("page"), route.page},
                     {QStringLiteral("kind"), int(route.kind)},
                     {QStringLiteral("inputs"), route.inputs},
                     {QStringLiteral("location"), entry.location},
                     {QStringLiteral("viewKey"), route.viewKey},
                     {QStringLiteral("file"), built.file},
                     {QStringLiteral("properties"), built.properties}};
    // The three extra keys exist for see-through kinds alone, so QML reads them as undefined on
    // other pages. A dim of 0.4 gives black at 40 % opacity.
    if (isSeeThrough(route.kind)) {
        QColor scrim(Qt::black);
        scrim.setAlphaF(float(route.seeThrough.dim));
        page.insert(QStringLiteral("scrim"), scrim);
        page.insert(QStringLiteral("tapOutsideCloses"), route.seeThrough.tapOutsideCloses);
        page.insert(QStringLiteral("edge"), int(route.seeThrough.edge));
    }
    return page;
}

} // namespace

QmlRouter *QmlRouter::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    ProviderContainer *container = containerOf(qmlEngine);
    if (!container)
        qWarning("Router: this engine has no provider container attached; nothing to show");
    return new QmlRouter(container);
}

QmlRouter::QmlRouter(ProviderContainer *container, QObject *parent) : QObject(parent)
{
    if (!container)
        return;
    // Keeping the subscription in a member holds the watch for as long as this object lives; the
    // connections below rely on the router it yields.
    m_router = container->watch(appRouterProvider);
    AppRouter *router = m_router.get().get();
    connect(router, &AppRouter::stackChanged, this, &QmlRouter::forward);
    connect(router, &AppRouter::locationChanged, this, &QmlRouter::locationChanged);
}

QmlRouter::~QmlRouter() = default;

QString QmlRouter::location() const
{
    const auto router = m_router.get();
    return router ? router->location() : QString();
}

bool QmlRouter::canPop() const
{
    const auto router = m_router.get();
    return router && router->canPop();
}

QVariantList QmlRouter::pages() const
{
    QVariantList pages;
    if (const auto router = m_router.get()) {
        for (const PageEntry &entry : router->pages())
            pages.append(toQml(entry));
    }
    return pages;
}

void QmlRouter::go(const QString &location)
{
    if (const auto router = m_router.get())
        router->go(location);
}

void QmlRouter::push(const QString &location)
{
    if (const auto router = m_router.get())
        router->push(location); // the task ends on its own when the page leaves
}

void QmlRouter::replace(const QString &location)
{
    if (const auto router = m_router.get())
        router->replace(location); // as push: the task ends on its own
}

void QmlRouter::pop(const QVariant &result)
{
    if (const auto router = m_router.get())
        router->pop(result);
}

void QmlRouter::forward(const StackChange &change)
{
    QVariantList added;
    const auto router = m_router.get();
    // Entries from index kept upwards are the new ones: with kept 1 and three pages now on the
    // stack, those at 1 and 2 are sent. The router must already hold its new stack when it signals
    // the change.
    for (qsizetype i = change.kept; router && i < router->pages().size(); ++i)
        added.append(toQml(router->pages().at(i)));
    Q_EMIT stackChanged(change.kept, change.removed, int(change.leavingKind), added);
    Q_EMIT canPopChanged();
}

} // namespace lanmere
