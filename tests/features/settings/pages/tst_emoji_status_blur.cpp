#include <QtTest>

#include <QSGRendererInterface>

#include "settings_home_screen.h"
#include "support/private_x_server.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {
PrivateXServer *xServer = nullptr;
} // namespace

// The emoji-status sheet where the renderer draws shader effects (a window on an X server of
// the test's own): its scrim lies over a blur of the settings page. Under the software renderer
// (every other screen test) it is tinted only.
class TestEmojiStatusBlur : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (const QString problem = xServer->openGLProblem(); !problem.isEmpty())
            QSKIP(qPrintable(problem));
    }

    void sheetBlursThePageBehind()
    {
        SettingsHomeScreen s(QSize(480, 900));
        QVERIFY(s.open(false));
        QTRY_VERIFY(s.window().rendererInterface()->graphicsApi() != QSGRendererInterface::Unknown);
        QVERIFY(s.window().rendererInterface()->graphicsApi() != QSGRendererInterface::Software);
        QVERIFY(s.click(QStringLiteral("settingsEmojiStatus")));
        s.settle();
        QVERIFY(s.isOpen("emojiStatusSheet"));
        QObject *backdrop = s.findObject(QStringLiteral("emojiStatusBlur"));
        QVERIFY(backdrop);
        const auto *blur = backdrop->property("item").value<QQuickItem *>();
        QVERIFY(blur);
        QCOMPARE(blur->property("source").value<QQuickItem *>(), s.page());
        QVERIFY(blur->isVisible());
        s.grabBothThemes(QStringLiteral("settings_emoji_status_frosted"));
    }
};

int main(int argc, char *argv[])
{
    return runOnPrivateXServer<TestEmojiStatusBlur>(argc, argv, xServer);
}

#include "tst_emoji_status_blur.moc"
