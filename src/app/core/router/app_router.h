#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/router/app_routes.h"
#include "core/services/api/one_shot.h"
#include "core/state/provider.h"

namespace lanmere {

class AppLocation;

// One page on the root stack.
struct PageEntry
{
    quint64 id = 0; // unique for the router's life
    RoutePage route;
    QString location; // the location the page stands for (a pushed page outside the table: the one below)
    std::shared_ptr<OneShot<QVariant>> result; // set for pushed pages: completed when they leave
};

// How the stack changed: the first `kept` pages stayed, `removed` pages above them left
// (the top one with `leavingKind`), and pages().mid(kept) came in.
struct StackChange
{
    int kept = 0;
    int removed = 0;
    PageKind leavingKind = PageKind::NoTransition;
};

// The application's navigation: the route table, the sign-in redirect and the root page
// stack that the root view follows. "go" replaces the stack with the pages of a location,
// "push" adds a page on top and completes with the result the page is popped with (nothing
// when it leaves otherwise). The redirect runs before every navigation and on refresh();
// more than five redirects in a row, or one back to a location already visited, end on the
// error page. An unknown location shows the error page, "页面不存在: " + the location.
//
// rootNavigatorKey's role (the root stack that dialogs and call routes use) is this router
// plus the root dialog host.
class AppRouter final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRedirectLimit = 5;
    static const QString kErrorText; // "页面不存在: "

    struct Sources
    {
        // Where to send a location instead, or nothing to stay.
        std::function<std::optional<QString>(const AppLocation &)> redirect;
        // The signed-in user's uuid, empty without one (for the view keys).
        std::function<QString()> ownUuid;
    };

    // Starts on "/".
    explicit AppRouter(Sources sources, QObject *parent = nullptr);
    ~AppRouter() override;

    const QList<PageEntry> &pages() const { return m_pages; }
    // The location of the top page.
    QString location() const;
    bool canPop() const { return m_pages.size() > 1; }

    void go(const QString &location);
    QCoro::Task<QVariant> push(QString location);
    // Pushes a page that is not in the route table (a detail page a screen opens itself),
    // under its own route name (the page's type when none is given); `seeThrough` counts for
    // the see-through kinds.
    QCoro::Task<QVariant> pushPage(QString page, QVariantMap inputs, PageKind kind = PageKind::IOSPage,
                                   QString name = {}, SeeThrough seeThrough = {});
    // Puts the page of `location` in place of the top page, which leaves as if popped with no
    // result; completes like push, with the new page's result.
    QCoro::Task<QVariant> replace(QString location);
    // The same for a page outside the route table, as pushPage names it: one stack change.
    QCoro::Task<QVariant> replacePage(QString page, QVariantMap inputs, PageKind kind = PageKind::IOSPage,
                                      QString name = {});
    // Removes the top page with `result`; on the first page it does nothing.
    void pop(const QVariant &result = {});
    // Runs the redirect again on the current location (the sign-in state or the settings changed).
    void refresh();

Q_SIGNALS:
    void stackChanged(const lanmere::StackChange &change);
    // Also when only the top page's location changed (moving between the shell's branches).
    void locationChanged();

private:
    struct Resolved
    {
        QString location;
        QList<RoutePage> pages;
    };

    Resolved resolve(const QString &requested) const;
    Resolved errorPage(const QString &location) const;
    void replaceStack(const Resolved &resolved);
    QCoro::Task<QVariant> pushEntry(RoutePage route, QString location, bool replacingTop = false);
    void finish(const QList<PageEntry> &left);
    void announce(const StackChange &change, const QString &previousLocation);

    Sources m_sources;
    QList<PageEntry> m_pages;
    quint64 m_nextId = 1;
};

// The router of the container, following the session service's states and every change of
// the server settings (which it keeps loaded). Built once; the session only refreshes it.
extern const Provider<AppRouter> appRouterProvider;

} // namespace lanmere
