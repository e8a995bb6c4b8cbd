#include "host_window.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <cstdio>

#include "app_engine.h"
#include "core/state/provider_container.h"
#include "feature_hooks.h"
#include "lanmere_build_config.h"

namespace {
constexpr QPoint kOrigin{10, 10};
constexpr QSize kSize{1280, 720};
} // namespace

HostWindow::HostWindow(const QString &dataDir)
    : m_dataDir(dataDir)
    , m_container(std::make_unique<lanmere::ProviderContainer>())
{
    lanmere::installFeatureHooks(*m_container);
    engine()->addImportPath(dataDir);
    lanmere::prepareAppEngine(*engine(), *m_container);
    setTitle(QString::fromUtf8(lanmere::build::productName));
    setResizeMode(QQuickView::SizeRootObjectToView);
    // Geometry is in logical pixels; Qt scales it to the screen's DPI.
    setGeometry(QRect(kOrigin, kSize));
    setOpacity(0.0);
    connect(this, &QQuickWindow::frameSwapped, this, &HostWindow::revealOnFirstFrame,
            Qt::SingleShotConnection);
}

HostWindow::~HostWindow()
{
    setSource(QUrl()); // destroys the root view
    delete engine();   // and the engine's singletons
}

bool HostWindow::load()
{
    // The module is found through data/ only, never from inside the executable, so a
    // broken installation fails here instead of running half a client.
    auto *component = new QQmlComponent(engine(), this);
    // A local URL keeps the load synchronous; the file itself need not exist.
    component->setData("import app\nMain {}\n", QUrl::fromLocalFile(m_dataDir + QStringLiteral("/root.qml")));
    QObject *root = component->isReady() ? component->create() : nullptr;
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item) {
        for (const QQmlError &error : component->errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        delete root;
        return false;
    }
    setContent(component->url(), component, item);
    return true;
}

void HostWindow::revealOnFirstFrame()
{
    setOpacity(1.0);
    Q_EMIT firstFrameShown();
}
