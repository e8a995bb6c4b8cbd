/*
 * Turns locations into a stack of pages and tells listeners how it changed. A location first runs
 * through the redirect until that has no further target, then through the route table; go replaces
 * the stack with the pages found, while push and replace take just the top one. Pages named
 * directly by type skip both steps. A change first updates the list, then emits the signals and
 * last completes the results of pages that left, so code woken by a result already sees the new
 * stack.
 */
#include "app_router.h"

#include <QStringList>

#include "core/router/app_location.h"
#include "core/router/app_redirect.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/state/provider_container.h"

namespace lanmere {

const QString AppRouter::kErrorText = QStringLiteral("页面不存在: ");

namespace {

// The coroutine holds its own share of the one-shot, so the result can still be awaited after the
// stack entry is gone.
QCoro::Task<QVariant> resultOf(std::shared_ptr<OneShot<QVariant>> result)
{
    QVariant value = co_await *result;
    co_return value;
}

} // namespace

AppRouter::AppRouter(Sources sources, QObject *parent) : QObject(parent), m_sources(std::move(sources))
{
    replaceStack(resolve(QStringLiteral("/")));
}

AppRouter::~AppRouter()
{
    // Whoever awaits a pushed page hears that it is gone.
    finish(std::exchange(m_pages, {}));
}

QString AppRouter::location() const
{
    return m_pages.isEmpty() ? QString() : m_pages.constLast().location;
}

AppRouter::Resolved AppRouter::resolve(const QString &requested) const
{
    QString current = requested;
    QStringList visited{current};
    for (;;) {
        const std::optional<QString> target = m_sources.redirect(AppLocation(current));
        if (!target || *target == current)
            break;
        // `visited` starts with the request itself, so its size is the redirects followed plus
        // one: after five it is 6 and a sixth target is refused. A loop such as "/a" to "/b" to
        // "/a" stops earlier, at the repeated location.
        if (visited.size() > kRedirectLimit || visited.contains(*target)) {
            qWarning("router: redirects from %s do not settle", qPrintable(requested));
            return errorPage(requested);
        }
        visited.append(*target);
        current = *target;
    }
    const AppLocation location(current);
    std::optional<QList<RoutePage>> pages = matchAppRoute(location, m_sources.ownUuid());
    if (!pages)
        return errorPage(current);
    return {current, *pages};
}

AppRouter::Resolved AppRouter::errorPage(const QString &location) const
{
    RoutePage page{QStringLiteral("error"), QStringLiteral("ErrorPage"), PageKind::IOSPage,
                   {{QStringLiteral("message"), kErrorText + location}}, QStringLiteral("error:") + location, QString(), {}};
    return {location, {page}};
}

void AppRouter::go(const QString &location)
{
    replaceStack(resolve(location));
}

void AppRouter::refresh()
{
    const QString current = location();
    Resolved resolved = resolve(current);
    // An unchanged location leaves the stack alone, pushed pages included; rebuilding it here
    // would drop them at each state change.
    if (resolved.location != current)
        replaceStack(resolved);
}

void AppRouter::replaceStack(const Resolved &resolved)
{
    // Pages that stay the same keep their place (and their views); the rest are replaced.
    const auto samePage = [](const RoutePage &a, const RoutePage &b) {
        // The kind is not compared: the shell takes the kind of the matched branch, so going from
        // "/home" to "/discover/square" changes it while HomePage must stay.
        return a.page == b.page && a.key == b.key && a.viewKey == b.viewKey && a.inputs == b.inputs;
    };
    int kept = 0;
    // A pushed page ends the kept run even if it looks the same, because its result is still owed
    // to a caller and kept entries are rebuilt without one.
    while (kept < m_pages.size() && kept < resolved.pages.size() && !m_pages.at(kept).result
           && samePage(m_pages.at(kept).route, resolved.pages.at(kept))) {
        ++kept;
    }
    const QString previousLocation = location();
    StackChange change{kept, int(m_pages.size()) - kept,
                       m_pages.isEmpty() ? PageKind::NoTransition : m_pages.constLast().route.kind};
    const QList<PageEntry> left = m_pages.mid(kept);
    m_pages.resize(kept);
    for (qsizetype i = 0; i < resolved.pages.size(); ++i) {
        // A page below the top stands for its own matched path, e.g. "/wallet" under "/wallet/recharge".
        const QString location = i + 1 == resolved.pages.size() ? resolved.location : resolved.pages.at(i).key;
        if (i < kept)
            m_pages[i] = {m_pages.at(i).id, resolved.pages.at(i), location, nullptr};
        else
            m_pages.append({m_nextId++, resolved.pages.at(i), location, nullptr});
    }
    // From "/wallet/recharge" to "/wallet", one page is kept and one removed; from "/home" to
    // "/contacts" nothing enters or leaves, so only the location signal goes out.
    if (kept < m_pages.size() || change.removed > 0)
        announce(change, previousLocation);
    else if (location() != previousLocation)
        Q_EMIT locationChanged();
    finish(left);
}

QCoro::Task<QVariant> AppRouter::push(QString location)
{
    // Only the top page is added: "/wallet/recharge" brings no wallet page beneath it.
    Resolved resolved = resolve(location);
    return pushEntry(resolved.pages.constLast(), resolved.location);
}

QCoro::Task<QVariant> AppRouter::pushPage(QString page, QVariantMap inputs, PageKind kind, QString name,
                                          SeeThrough seeThrough)
{
    RoutePage route{name.isEmpty() ? page : name, page, kind, std::move(inputs), QString(), QString(), seeThrough};
    return pushEntry(std::move(route), location());
}

QCoro::Task<QVariant> AppRouter::replace(QString location)
{
    Resolved resolved = resolve(location);
    return pushEntry(resolved.pages.constLast(), resolved.location, true);
}

QCoro::Task<QVariant> AppRouter::replacePage(QString page, QVariantMap inputs, PageKind kind, QString name)
{
    RoutePage route{name.isEmpty() ? page : name, page, kind, std::move(inputs), QString(), QString(), {}};
    // The new page takes over the location of the page it replaces, so no location signal follows.
    return pushEntry(std::move(route), location(), true);
}

QCoro::Task<QVariant> AppRouter::pushEntry(RoutePage route, QString location, bool replacingTop)
{
    const quint64 id = m_nextId++;
    // A pushed page is always a page of its own, even for a location already on the stack.
    route.key = QStringLiteral("push:") + QString::number(id);
    auto result = OneShot<QVariant>::create();
    const QString previousLocation = this->location();
    QList<PageEntry> replaced;
    if (replacingTop && !m_pages.isEmpty())
        replaced.append(m_pages.takeLast());
    // Counted after the old top is taken off: replacing the top of three pages gives kept 2,
    // removed 1. It must come before the moves below, which empty `route`.
    const StackChange change{int(m_pages.size()), int(replaced.size()),
                             replaced.isEmpty() ? route.kind : replaced.constFirst().route.kind};
    m_pages.append({id, std::move(route), std::move(location), result});
    announce(change, previousLocation);
    finish(replaced);
    // Uses the local pointer, since a signal handler may already have popped the entry.
    return resultOf(std::move(result));
}

void AppRouter::pop(const QVariant &result)
{
    if (!canPop())
        return;
    const QString previousLocation = location();
    PageEntry top = m_pages.takeLast();
    announce({int(m_pages.size()), 1, top.route.kind}, previousLocation);
    // Pages placed by go have no result, and the value is dropped.
    if (top.result)
        top.result->complete(result);
}

void AppRouter::announce(const StackChange &change, const QString &previousLocation)
{
    Q_EMIT stackChanged(change);
    if (location() != previousLocation)
        Q_EMIT locationChanged();
}

void AppRouter::finish(const QList<PageEntry> &left)
{
    for (const PageEntry &entry : left) {
        if (entry.result)
            entry.result->complete(QVariant());
    }
}

const Provider<AppRouter> appRouterProvider{"appRouter", [](ProviderContainer &container) {
    // Read once: later sessions only refresh the router.
    std::shared_ptr<AuthService> auth = container.read(authServiceProvider);
    std::shared_ptr<SystemSettingsService> settingsService = container.read(systemSettingsServiceProvider);
    // Kept alive by the router, so the settings start loading now.
    std::shared_ptr<SystemSettingsNotifier> settings = container.read(systemSettingsProvider);

    AppRouter::Sources sources;
    // The services are asked on every call, so each redirect sees the current state, and the
    // captured pointers keep them alive as long as the router.
    sources.redirect = [auth, settingsService](const AppLocation &location) {
        return appRedirect(auth->state(), settingsService->settingsInMemory(), location.path());
    };
    sources.ownUuid = [auth] { return auth->state().user ? auth->state().user->uuid : QString(); };
    auto router = std::make_shared<AppRouter>(std::move(sources));
    QObject::connect(auth.get(), &NotifierBase::stateChanged, router.get(), &AppRouter::refresh);
    QObject::connect(settings.get(), &NotifierBase::stateChanged, router.get(), &AppRouter::refresh);
    return router;
}};

} // namespace lanmere
