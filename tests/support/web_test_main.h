#pragma once

#include <QGuiApplication>
#include <QStringList>
#include <QTest>

#include "support/screen_fixture.h"

namespace lanmere::testing {

// The focusable items without an accessible name, but for the web views and the item the web
// engine draws a page in: a screen reader reads those through the engine's own accessibility.
inline QStringList unnamedOutsideTheWebContent(const ScreenFixture &screen)
{
    QStringList unnamed = screen.unnamedFocusables();
    unnamed.removeIf([&screen](const QString &name) {
        const QObject *item = screen.findObject(name);
        return name.contains(QLatin1String("QtWebEngineCore::")) || (item && item->inherits("QQuickWebEngineView"));
    });
    return unnamed;
}

} // namespace lanmere::testing

// The main of a test that shows a web view: Qt WebEngine needs the application's OpenGL
// contexts shared, which is set before the application exists, as the client's own main does;
// otherwise it is QTEST_MAIN's.
#define LANMERE_WEB_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char *argv[])                                                                               \
    {                                                                                                              \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                \
        QGuiApplication app(argc, argv);                                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                   \
        TestObject tc;                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                                      \
    }
