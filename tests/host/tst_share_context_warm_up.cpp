/*
 * Checks that a window's scene graph shares the global OpenGL context once the window shows, and
 * that an invalid place holder stands in until then. The place is held through main, the warm-up
 * starts after the window is created, and the first swapped frame marks the point where the real
 * context must be there.
 */
#include <QtTest>

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "share_context_warm_up.h"
#include "support/private_x_server.h"

using lanmere::testing::PrivateXServer;

namespace {

// Handed to runOnPrivateXServer in main; the test dereferences it unchecked, so it must be set
// before the test runs.
PrivateXServer *xServer = nullptr;

bool openGLWorksHere()
{
    QOpenGLContext probe;
    return probe.create();
}

} // namespace

class TestShareContextWarmUp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theFirstWindowSharesTheContextMadeBesideStartUp();
};

void TestShareContextWarmUp::theFirstWindowSharesTheContextMadeBesideStartUp()
{
    if (!xServer->isRunning())
        QSKIP(qPrintable(xServer->problem()));
    // What the web views check for.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    ShareContextWarmUp warmUp;
    QQuickWindow window;
    window.resize(120, 80);
    window.create();
    warmUp.start();
    // Until a window shows, Qt sees only the place holder, however far the worker has got.
    QTest::qWait(50);
    QVERIFY(QOpenGLContext::globalShareContext());
    QVERIFY(!QOpenGLContext::globalShareContext()->isValid());
    if (!openGLWorksHere())
        QSKIP("no OpenGL on the private X server");

    // Set up before show(), so the first frame cannot be missed.
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    window.show();
    QTRY_VERIFY(!frames.isEmpty());
    QOpenGLContext *const shared = QOpenGLContext::globalShareContext();
    QVERIFY(shared && shared->isValid());
    // A context may be made current only on the thread it belongs to, so it must have ended up on
    // this one.
    QCOMPARE(shared->thread(), QThread::currentThread());
    auto *const drawing = static_cast<QOpenGLContext *>(
        window.rendererInterface()->getResource(&window, QSGRendererInterface::OpenGLContextResource));
    QVERIFY(drawing);
    QVERIFY(QOpenGLContext::areSharing(drawing, shared));
}

int main(int argc, char *argv[])
{
    return runOnPrivateXServer<TestShareContextWarmUp>(argc, argv, xServer, [] { ShareContextWarmUp::holdPlace(); });
}

#include "tst_share_context_warm_up.moc"
