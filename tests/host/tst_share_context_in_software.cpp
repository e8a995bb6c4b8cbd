#include <QtTest>

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "share_context_warm_up.h"
#include "support/private_x_server.h"

using lanmere::testing::PrivateXServer;

namespace {

PrivateXServer *xServer = nullptr;

} // namespace

// The scene graph's choice holds for the whole process: this one draws in software, on a
// display where OpenGL would work.
class TestShareContextInSoftware : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noContextIsMadeForWindowsDrawnInSoftware();
};

void TestShareContextInSoftware::noContextIsMadeForWindowsDrawnInSoftware()
{
    if (!xServer->isRunning())
        QSKIP(qPrintable(xServer->problem()));
    ShareContextWarmUp warmUp;
    QQuickWindow window;
    window.resize(120, 80);
    window.create();
    warmUp.start();
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    window.show();
    QTRY_VERIFY(!frames.isEmpty());
    QCOMPARE(window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    // The place holder stays: no driver was loaded for a context nothing would use.
    QVERIFY(QOpenGLContext::globalShareContext());
    QVERIFY(!QOpenGLContext::globalShareContext()->isValid());
}

int main(int argc, char *argv[])
{
    return runOnPrivateXServer<TestShareContextInSoftware>(argc, argv, xServer, [] {
        ShareContextWarmUp::holdPlace();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    });
}

#include "tst_share_context_in_software.moc"
