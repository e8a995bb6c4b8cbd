/*
 * Decides which addresses a web view may follow, and makes the one profile object that its
 * engine's views share when it is first asked for.
 */
#include "shared/widgets/in_app_browser/web_content_policy.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace lanmere {

bool WebContentPolicy::allows(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QObject *WebContentPolicy::profile()
{
    if (m_profile)
        return m_profile;
    if (!m_engine)
        return nullptr;
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Lanmere/Kit/widgets/in_app_browser/WebContentProfile.qml")));
    // A failed creation leaves m_profile null, so the next call tries again.
    m_profile = component.create();
    if (!m_profile) {
        qWarning().noquote() << "The web views' profile cannot be made:" << component.errorString();
        return nullptr;
    }
    // The parent owns the profile; without one, QML could garbage-collect the returned object.
    m_profile->setParent(this);
    return m_profile;
}

} // namespace lanmere
