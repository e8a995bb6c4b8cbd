#include "host_window.h"

#include <QIcon>
#include <QQmlEngine>
#include <QUrl>

#include "lanmere_build_config.h"

HostWindow::HostWindow()
{
    setTitle(QString::fromUtf8(lanmere::build::productName));
    // Read when the window first shows, not here.
    setIcon(QIcon(QStringLiteral(":/app/assets/logo.png")));
    setGeometry(kInitialX, kInitialY, kInitialWidth, kInitialHeight);
    setResizeMode(QQuickView::SizeRootObjectToView);
    setOpacity(0.0);
    connect(this, &QQuickWindow::frameSwapped, this, &HostWindow::revealOnFirstFrame);
}

HostWindow::~HostWindow()
{
    // The root view and the engine's singletons go first: the container they work against is
    // a child of this window and goes last.
    setSource(QUrl());
    delete engine();
}

void HostWindow::revealOnFirstFrame()
{
    // Frames drawn before the root view is in (the window is shown early) do not count.
    if (m_revealed || !rootObject())
        return;
    m_revealed = true;
    disconnect(this, &QQuickWindow::frameSwapped, this, &HostWindow::revealOnFirstFrame);
    setOpacity(1.0);
    Q_EMIT firstFrameShown();
}
