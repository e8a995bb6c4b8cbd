#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <memory>

#include "core/state/provider_container.h"
#include "support/fake_backend.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"

namespace lanmere::testing {

// A screen of the app's QML modules, loaded offscreen the way the client loads it, against a
// container the test scripts. Override providers on `container` before load(); the REST client
// talks to `backend`; time runs on `clock`; view animations are off; the desktop's colour
// scheme is light (override systemColorSchemeProvider to change that). A QML warning from a view
// (a binding error, a failed assignment) fails the test unless the test ignores it.
//
//     ScreenFixture screen;
//     screen.container.overrideWithValue(someProvider, fake);
//     QVERIFY(screen.load("Lanmere.Splash", "SplashPage"));
//     QVERIFY(screen.click("retryButton"));
//     screen.grab("splash_light");
class ScreenFixture
{
public:
    explicit ScreenFixture(QSize windowSize = QSize(1280, 720));
    ~ScreenFixture();
    ScreenFixture(const ScreenFixture &) = delete;
    ScreenFixture &operator=(const ScreenFixture &) = delete;

    // Destroyed in reverse order: the QML objects before the engine, the engine before the
    // container, the container before the doubles it may use.
    ManualScheduler clock;
    FakePlatform platform;
    FakeBackend backend;
    ProviderContainer container{clock};
    QQmlEngine engine;

    // Creates `type` of the QML module `module` (with these initial properties) filling the
    // shown window; the page, or null with the errors logged.
    QQuickItem *load(const QString &module, const QString &type, const QVariantMap &properties = {});
    // Same for a QML snippet that imports what it needs, for kit components used in a frame.
    QQuickItem *loadQml(const QByteArray &qml, const QVariantMap &properties = {});
    QQuickItem *page() const { return m_page.get(); }
    // Destroys the loaded page, e.g. before objects its bindings read go.
    void unload();
    QQuickWindow &window() { return *m_window; }

    // The first object of that objectName under the page or in the window's overlay (where
    // popups and dialogs live); null when there is none.
    QObject *findObject(const QString &objectName) const;
    QQuickItem *find(const QString &objectName) const;
    template<typename T>
    T *find(const QString &objectName) const { return qobject_cast<T *>(findObject(objectName)); }
    // Every item of that objectName under `under` (the page when null), delegates included.
    QList<QQuickItem *> findAll(const QString &objectName, QQuickItem *under = nullptr) const;
    // The first visible item whose `text` is exactly this (a label, a tooltip, a button), in
    // the page or the overlay; null when nothing shows it.
    QQuickItem *findText(const QString &text) const;

    // Input as a user gives it; false (with a warning) when the item is missing or cannot be
    // reached (hidden, disabled, zero-sized).
    bool click(const QString &objectName, Qt::MouseButton button = Qt::LeftButton);
    // A click in the middle of `item`, found by the test's own means; false when it is null or hidden.
    bool clickItem(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton);
    bool hover(const QString &objectName);
    bool type(const QString &objectName, const QString &text);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Switches the theme mode as the settings screen would; every open screen repaints.
    void setDarkTheme(bool dark);
    // A wheel turn over the item (positive `steps` scroll up, as a wheel pushed away does).
    bool wheel(const QString &objectName, int steps);
    // Runs queued work, due zero-delay timers and bindings until the process is idle: the
    // fake backend has answered what was sent and the answers have been taken in, other
    // threads are asleep, and a pass of the event loop finds nothing but timer ticks. Fails
    // the test, saying what was still running, when that takes longer than IdleProbe::patience.
    // A picture fetched from the backend can still be on Qt's image thread when it returns (its
    // bytes taken in, its decoding not yet begun): wait for the image's status with QTRY_*.
    void settle();
    // The same with a limit of the caller's; false with `busy` saying what still ran.
    bool settleWithin(std::chrono::milliseconds limit, QString *busy = nullptr);
    // Waits until the session's restore has ended (signed out: the keyring remembers nothing)
    // and, when asked, the server settings' first load, so tests script states from there.
    void waitForStartup(bool withSettings = false);

    // What a screen reader names the item (its Accessible.name, else what Qt derives).
    static QString accessibleName(QQuickItem *item);
    // The items Tab visits from `first` (given the focus as by Tab) until it comes back round,
    // as their objectNames ("<unnamed TYPE>" for one without), at most `limit`.
    QStringList tabOrder(QQuickItem *first, int limit = 40);
    // The visible items under the page and in the overlay that take the keyboard focus by Tab
    // yet have no accessible name, as objectNames (or their type); empty when all are named.
    QStringList unnamedFocusables() const;

    // Saves the window as build/<preset>/screens/<name>.png and adds it to the gallery's
    // index there (for review, never compared); returns it.
    QImage grab(const QString &name);
    // Grabs "<name>_light" and "<name>_dark"; the light theme is back afterwards.
    void grabBothThemes(const QString &name);
    // The pointer to the window's far corner first, so no hover or tooltip stands in a grab.
    void movePointerAway();
    static QString screensDirectory();
    bool isDarkTheme();

private:
    QQuickItem *show(class QQmlComponent &component, const QVariantMap &properties);
    QQuickItem *reachable(const QString &objectName) const;

    ulong m_inputTime = 0;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_page;
};

} // namespace lanmere::testing
