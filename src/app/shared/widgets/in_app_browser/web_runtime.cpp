#include "shared/widgets/in_app_browser/web_runtime.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

namespace lanmere {

QCoro::Task<std::optional<QString>> QtWebRuntime::version(QQmlEngine *engine)
{
    // Without shared contexts Qt WebEngine was not set up before the application was made, and
    // a view would abort the process rather than fail.
    if (!engine || !QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        co_return std::nullopt;
    QQmlComponent probe(engine);
    probe.setData("import QtWebEngine\nWebEngineView {}\n", QUrl());
    if (!probe.isReady())
        co_return std::nullopt;
    // The engine ships with Qt, in Qt's version.
    co_return QStringLiteral("Qt WebEngine ") + QString::fromLatin1(qVersion());
}

const Provider<WebRuntime> webRuntimeProvider{"webRuntime", [](ProviderContainer &) {
    return std::make_shared<QtWebRuntime>();
}};

} // namespace lanmere
