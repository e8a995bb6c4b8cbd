#include <QtTest>

#include <QSGRendererInterface>

#include <boost/json/array.hpp>

#include "features/chat/chat_page_fixture.h"
#include "support/private_x_server.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

PrivateXServer *xServer = nullptr;

// The blur a FrostedBackdrop made, or null when it made none.
QQuickItem *madeBlur(const ScreenFixture &screen, const char *name)
{
    QObject *holder = screen.find(QString::fromLatin1(name));
    return holder ? holder->property("item").value<QQuickItem *>() : nullptr;
}

QQuickItem *sourceOf(const QQuickItem *blur)
{
    return blur ? blur->property("source").value<QQuickItem *>() : nullptr;
}

} // namespace

// The chat list's frosted parts where the renderer draws shader effects (a window on an X
// server of the test's own): the top bar and the folder tabs over a blur of the page behind,
// the preview's dim layer over a blur of the list, its header over a blur of the card's
// wallpaper. Under the software renderer (every other screen test) none is made.
class TestChatPageBlur : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listAndPreviewBlurWhatLiesBehind();
};

void TestChatPageBlur::initTestCase()
{
    if (const QString problem = xServer->openGLProblem(); !problem.isEmpty())
        QSKIP(qPrintable(problem));
}

void TestChatPageBlur::listAndPreviewBlurWhatLiesBehind()
{
    ChatPageFixture f(true, QSize(420, 720));
    QVERIFY(f.load(false));
    f.setChats({ChatPageFixture::chat("p1", ChatItemType::Private, 2)},
               {ChatPageFixture::chat("g1", ChatItemType::Group, 120), ChatPageFixture::chat("c1", ChatItemType::Channel)});
    QTRY_VERIFY(f.screen.window().rendererInterface()->graphicsApi() != QSGRendererInterface::Unknown);
    QVERIFY(f.screen.window().rendererInterface()->graphicsApi() != QSGRendererInterface::Software);
    f.screen.settle();

    const QQuickItem *backdrop = f.screen.page()->property("backdropItem").value<QQuickItem *>();
    QVERIFY(backdrop);
    QQuickItem *bar = madeBlur(f.screen, "pageTopBarBlur");
    QVERIFY(bar);
    QCOMPARE(sourceOf(bar), backdrop);
    QCOMPARE(bar->property("sigma").toReal(), 30.0);
    QCOMPARE(bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height())),
             f.screen.find(QStringLiteral("pageTopBar"))->mapRectToScene(QRectF(0, 0, 420, 56)));
    QQuickItem *tabs = madeBlur(f.screen, "folderTabsBlur");
    QVERIFY(tabs);
    QCOMPARE(sourceOf(tabs), backdrop);
    QCOMPARE(tabs->width(), f.screen.find(QStringLiteral("folderTabs"))->width());
    f.screen.grabBothThemes(QStringLiteral("chat_page_frosted"));

    f.screen.backend.setRoute("GET", QStringLiteral("/api/v1/message/list"),
                              FakeReply::envelope(0, "ok", boost::json::array{}));
    QMetaObject::invokeMethod(f.screen.page(), "showChatPreview", Q_ARG(QString, QStringLiteral("g1")));
    f.screen.settle();
    QQuickItem *dim = madeBlur(f.screen, "previewBackdropBlur");
    QVERIFY(dim);
    QCOMPARE(sourceOf(dim), f.screen.page());
    QCOMPARE(dim->property("sigma").toReal(), 30.0);
    QVERIFY(dim->isVisible());
    QQuickItem *header = madeBlur(f.screen, "previewHeaderBlur");
    QVERIFY(header);
    QVERIFY(sourceOf(header));
    QCOMPARE(sourceOf(header)->parentItem(), f.screen.find(QStringLiteral("previewCard")));
    QCOMPARE(header->property("cornerRadius").toReal(), 16.0);
    f.screen.grabBothThemes(QStringLiteral("chat_preview_frosted"));
}

int main(int argc, char *argv[])
{
    return runOnPrivateXServer<TestChatPageBlur>(argc, argv, xServer);
}

#include "tst_chat_page_blur.moc"
