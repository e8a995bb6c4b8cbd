#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/router/page_kind.h"
#include "core/state/provider_subscription.h"

class QJSEngine;
class QQmlEngine;

namespace lanmere {

class AppRouter;
class ProviderContainer;
struct StackChange;

// The router for QML (`Router.go("/home")`). The root view's stack follows it: it lays out
// `pages()` once, then replays every change from `stackChanged`. A page is a map of id, name,
// page (its registered name), kind (PageKind), inputs, location, viewKey, what to create
// (file and properties, from the page registry) and, for a see-through kind, scrim (the
// colour between it and the page below), tapOutsideCloses and edge.
class QmlRouter : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY canPopChanged)
public:
    // PageKind for QML (`Router.FadeTransition`).
    enum Kind { IOSPage, IOSModalPage, FadeTransition, NoTransition, CallTransition, SeeThroughFade, SeeThroughSlide };
    Q_ENUM(Kind)

    // Without a container (an engine nobody paired) it warns and stays empty.
    static QmlRouter *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);
    explicit QmlRouter(ProviderContainer *container, QObject *parent = nullptr);
    ~QmlRouter() override;

    QString location() const;
    bool canPop() const;

    Q_INVOKABLE QVariantList pages() const;
    Q_INVOKABLE void go(const QString &location);
    // The page's result is for C++ callers (AppRouter::push); QML only opens the page.
    Q_INVOKABLE void push(const QString &location);
    Q_INVOKABLE void replace(const QString &location);
    Q_INVOKABLE void pop(const QVariant &result = QVariant());

Q_SIGNALS:
    void locationChanged();
    void canPopChanged();
    // The first `kept` pages stay, `removed` above them leave (the top one leaving as
    // `leavingKind`), `added` come on top of the kept ones.
    void stackChanged(int kept, int removed, int leavingKind, const QVariantList &added);

private:
    void forward(const StackChange &change);

    ProviderSubscription<AppRouter> m_router;
};

static_assert(int(QmlRouter::IOSPage) == int(PageKind::IOSPage)
              && int(QmlRouter::IOSModalPage) == int(PageKind::IOSModalPage)
              && int(QmlRouter::FadeTransition) == int(PageKind::FadeTransition)
              && int(QmlRouter::NoTransition) == int(PageKind::NoTransition)
              && int(QmlRouter::CallTransition) == int(PageKind::CallTransition)
              && int(QmlRouter::SeeThroughFade) == int(PageKind::SeeThroughFade)
              && int(QmlRouter::SeeThroughSlide) == int(PageKind::SeeThroughSlide));

} // namespace lanmere
