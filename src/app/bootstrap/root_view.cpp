#include "bootstrap/root_view.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QUrl>
#include <cstdio>

#include "app_engine.h"
#include "bootstrap/plugin_registry.h"
#include "core/i18n/language_notifier.h"
#include "core/i18n/language_provider.h"
#include "core/platform/system_color_scheme.h"
#include "core/router/app_location.h"
#include "core/router/app_router.h"
#include "core/router/page_registry.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_provider.h"
#include "core/ui/text_warm_up.h"
#include "feature_hooks.h"

namespace lanmere {

const QString RootView::kRootComponent = QStringLiteral("TovikIMApp");

namespace {

// The file the shell's module maps the root component to.
const QUrl kRootComponentFile(QStringLiteral("qrc:/Lanmere/App/TovikIMApp.qml"));

} // namespace

QUrl RootView::firstPageFile()
{
    const std::optional<QList<RoutePage>> first = matchAppRoute(AppLocation(QStringLiteral("/")), QString());
    return page_registry::build(first ? first->constLast().page : QString(), {}).file;
}

void RootView::preload(QQuickView &window, const QString &dataDir)
{
    window.engine()->addImportPath(dataDir);
    for (const QUrl &file : {kRootComponentFile, firstPageFile()}) {
        auto *component = new QQmlComponent(window.engine(), &window);
        // The loader keeps what it compiled for the components made later; this one only asks.
        QObject::connect(component, &QQmlComponent::statusChanged, component, [component] {
            if (!component->isLoading())
                component->deleteLater();
        });
        component->loadUrl(file, QQmlComponent::Asynchronous);
    }
}

RootView::RootView(QQuickView &window, QString dataDir, const PluginRegistry &plugins)
    : QObject(&window)
    , m_window(window)
    , m_dataDir(std::move(dataDir))
    , m_container(std::make_unique<ProviderContainer>())
{
    installFeatureHooks(*m_container);
    plugins.runContainerHooks(*m_container);
    m_window.engine()->addImportPath(m_dataDir);
    prepareAppEngine(*m_window.engine(), *m_container);
}

RootView::~RootView() = default;

bool RootView::load()
{
    // Until the loader thread has compiled the root view, this thread would only wait for it,
    // so it first makes what the first frame reads: the state behind the root view's singletons
    // and the splash's text.
    m_container->read(appRouterProvider);
    m_container->read(themeModeProvider);
    m_container->read(systemColorSchemeProvider);
    m_container->read(languageProvider);
    warmUpTextLayout();

    // The modules are found through data/ only, never from inside the executable, so a
    // broken installation fails here instead of running half a client.
    auto *component = new QQmlComponent(m_window.engine(), &m_window);
    // A local URL keeps the load synchronous; the file itself need not exist.
    const QByteArray source = "import Lanmere.App\n" + kRootComponent.toUtf8() + " {}\n";
    component->setData(source, QUrl::fromLocalFile(m_dataDir + QStringLiteral("/root.qml")));
    QObject *root = component->isReady() ? component->create() : nullptr;
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item) {
        for (const QQmlError &error : component->errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        delete root;
        return false;
    }
    m_window.setContent(component->url(), component, item);
    return true;
}

} // namespace lanmere
