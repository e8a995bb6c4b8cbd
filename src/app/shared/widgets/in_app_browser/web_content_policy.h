#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace lanmere {

// What a web view of pages from outside (links in peers' messages, the server's portal) may
// do, one per engine: it follows only http and https addresses (anything else, such as files,
// custom schemes or the engine's own pages, is refused in every frame), and all such views
// share one profile that keeps nothing on disk and cancels downloads.
class WebContentPolicy : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Made by each engine through create(), so the profile is that engine's.
    explicit WebContentPolicy(QQmlEngine *engine) : m_engine(engine) {}
    static WebContentPolicy *create(QQmlEngine *engine, QJSEngine *) { return new WebContentPolicy(engine); }

    Q_INVOKABLE bool allowsNavigation(const QUrl &url) const { return allows(url); }
    static bool allows(const QUrl &url);

    // The shared profile (WebContentProfile.qml), made on the first call: only a web view asks,
    // so Qt WebEngine's module loads with the first view and not with the kit.
    Q_INVOKABLE QObject *profile();

private:
    QQmlEngine *m_engine;
    QPointer<QObject> m_profile;
};

} // namespace lanmere
