/*
 * Builds a QML page in a real window against a scripted container, then drives it with synthetic
 * input and reads the result back from the item tree. Loading and nearly all the input methods end
 * in settle(), which lets queued work and pending layout finish, so the next lookup or grab sees
 * the outcome of the last action. Lookups by name walk both the QObject tree and the visual tree,
 * starting from the page and falling back to the window's content item. ApiConfig is state outside
 * the fixture, so it is reset at both ends of the fixture's life.
 */
#include "support/screen_fixture.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>
#include <QtQuickTest/quicktest.h>

#include "app_engine.h"
#include "core/services/api/api_config.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/platform/system_color_scheme.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_provider.h"
#include "core/ui/motion.h"
#include "feature_hooks.h"
#include "lanmere_test_paths.h"
#include "support/idle_probe.h"
#include "support/screen_gallery.h"

namespace lanmere::testing {

namespace {

// Popups keep their items in the window's overlay, away from the QObject tree of the item
// that declares them, so the search follows both trees.
QObject *findIn(QObject *object, const QString &objectName)
{
    if (!object)
        return nullptr;
    if (object->objectName() == objectName)
        return object;
    // The order is depth first with the object itself ahead of its children, so when a name occurs
    // twice the earlier declaration usually wins over a popup or delegate reached through
    // childItems().
    for (QObject *child : object->children()) {
        if (QObject *found = findIn(child, objectName))
            return found;
    }
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems()) {
            // A child whose QObject parent is this item was already searched in the loop above;
            // what remains are items placed here visually but owned elsewhere, such as delegates.
            if (child->parent() != item) {
                if (QObject *found = findIn(child, objectName))
                    return found;
            }
        }
    }
    return nullptr;
}

// Same walk as findIn(), but it goes on after a match and keeps items only, so a non-visual object
// of that name is passed through for its children and not collected.
void collectIn(QObject *object, const QString &objectName, QList<QQuickItem *> &found)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    // An item can be reached twice, as the QObject child of one object and the visual child of
    // another, hence the contains() check before it is appended.
    if (item && object->objectName() == objectName && !found.contains(item))
        found.append(item);
    for (QObject *child : object->children())
        collectIn(child, objectName, found);
    if (item) {
        for (QQuickItem *child : item->childItems()) {
            if (child->parent() != item)
                collectIn(child, objectName, found);
        }
    }
}

// A fixed answer keeps the result of the "system" theme mode independent of the desktop the tests
// run on.
class LightDesktop final : public SystemColorScheme
{
public:
    bool prefersDark() const override { return false; }
};

QQuickItem *findShownText(QQuickItem *item, const QString &text)
{
    // isVisible() is the effective visibility, so a hidden item ends the search of its whole
    // branch.
    if (!item || !item->isVisible())
        return nullptr;
    // Reading the property by name works for a type of any kind that has a `text`, without knowing
    // its class; the outermost match is returned, so a button is found before the label inside it.
    if (item->property("text").toString() == text)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findShownText(child, text))
            return found;
    }
    return nullptr;
}

QString describe(QQuickItem *item)
{
    if (!item)
        return QStringLiteral("<none>");
    return item->objectName().isEmpty() ? QStringLiteral("<unnamed %1>").arg(QString::fromLatin1(item->metaObject()->className()))
                                        : item->objectName();
}

// Only a hidden item prunes its branch. A disabled item or one that Tab skips is not reported
// itself, yet its children are still examined. A name of nothing but spaces counts as missing.
void collectUnnamed(QQuickItem *item, QStringList &found)
{
    if (!item || !item->isVisible())
        return;
    if (item->activeFocusOnTab() && item->isEnabled() && ScreenFixture::accessibleName(item).trimmed().isEmpty())
        found.append(describe(item));
    for (QQuickItem *child : item->childItems())
        collectUnnamed(child, found);
}

} // namespace

QString ScreenFixture::accessibleName(QQuickItem *item)
{
    QAccessibleInterface *accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QStringList ScreenFixture::tabOrder(QQuickItem *first, int limit)
{
    QStringList order;
    if (!first)
        return order;
    first->forceActiveFocus(Qt::TabFocusReason);
    settle();
    // The starting point is read back from the window because a focus scope may hand the focus on
    // to an item inside it; comparing with `first` could then miss the moment the round closes.
    QQuickItem *current = m_window->activeFocusItem();
    const QQuickItem *start = current;
    // With A, B and C in the chain, the list becomes A, B, C and the loop stops when Tab lands on
    // A again. A chain that never returns to its start is cut off by `limit`.
    while (current && order.size() < limit) {
        order.append(describe(current));
        key(Qt::Key_Tab);
        current = m_window->activeFocusItem();
        if (current == start)
            break;
    }
    return order;
}

QStringList ScreenFixture::unnamedFocusables() const
{
    QStringList found;
    collectUnnamed(m_window->contentItem(), found);
    return found;
}

ScreenFixture::ScreenFixture(QSize windowSize)
    : m_window(std::make_unique<QQuickWindow>())
{
    // A binding error or a failed assignment in a view fails the test (unless it expects it).
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc|file):")));
    // The address has to point at the fake backend before anything in the container can ask for
    // it, so this comes ahead of the hooks and the engine's preparation.
    ApiConfig::resetForTesting();
    ApiConfig::updateServer(backend.baseUrl());
    installFeatureHooks(container);
    container.overrideWith(systemColorSchemeProvider,
                           [](ProviderContainer &) { return std::make_shared<LightDesktop>(); });
    engine.addImportPath(QStringLiteral(LANMERE_DATA_DIR));
    // The tests' own views (galleries of kit pieces) stay out of the shipped modules.
    engine.addImportPath(QStringLiteral(LANMERE_TESTS_SOURCE_DIR "/qml"));
    prepareAppEngine(engine, container);
    Motion::setEnabled(engine, false);
    m_window->resize(windowSize);
}

ScreenFixture::~ScreenFixture()
{
    // The page goes before the window whose content item shows it, and both go here, not with the
    // members, so that the deferred deletions below still run while the engine and the container
    // exist.
    m_page.reset();
    m_window.reset();
    // The scene graph hands some of its textures to deleteLater().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ApiConfig::resetForTesting();
}

QQuickItem *ScreenFixture::load(const QString &module, const QString &type, const QVariantMap &properties)
{
    // For "Lanmere.Splash" and "SplashPage" the snippet is "import Lanmere.Splash", a line break
    // and "SplashPage {}".
    return loadQml("import " + module.toUtf8() + "\n" + type.toUtf8() + " {}\n", properties);
}

QQuickItem *ScreenFixture::loadQml(const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(&engine);
    // A local URL keeps loading synchronous, as in the host.
    component.setData(qml, QUrl::fromLocalFile(QStringLiteral(LANMERE_DATA_DIR "/screen_test.qml")));
    return show(component, properties);
}

QQuickItem *ScreenFixture::show(QQmlComponent &component, const QVariantMap &properties)
{
    // The previous page is destroyed before the new one is created, so at most one exists; after a
    // failed load there is none.
    m_page.reset();
    std::unique_ptr<QObject> created(component.isReady() ? component.createWithInitialProperties(properties)
                                                         : nullptr);
    auto *item = qobject_cast<QQuickItem *>(created.get());
    if (!item) {
        // Errors of a snippet print with its file: address in front, which the constructor's
        // warning filter matches, so a failed load also fails the test unless it expects the
        // message.
        for (const QQmlError &error : component.errors())
            qWarning("%s", qPrintable(error.toString()));
        if (created)
            qWarning("the loaded object is not an Item");
        return nullptr;
    }
    // Ownership moves to m_page. setParentItem() only places the item visually, and the size is
    // set once: the page does not follow a later resize of the window.
    created.release();
    m_page.reset(item);
    item->setParentItem(m_window->contentItem());
    item->setSize(m_window->size());
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the screen's window was not exposed");
    settle();
    return item;
}

void ScreenFixture::unload()
{
    m_page.reset();
    // Without an event loop pass of its own, deleteLater() would leave objects alive after this
    // returns, possibly beyond the data they refer to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QObject *ScreenFixture::findObject(const QString &objectName) const
{
    if (QObject *found = findIn(m_page.get(), objectName))
        return found;
    return findIn(m_window->contentItem(), objectName);
}

QList<QQuickItem *> ScreenFixture::findAll(const QString &objectName, QQuickItem *under) const
{
    QList<QQuickItem *> found;
    if (QQuickItem *root = under ? under : m_page.get())
        collectIn(root, objectName, found);
    return found;
}

QQuickItem *ScreenFixture::find(const QString &objectName) const
{
    // Null as well when the first object of that name is not an item; a Popup, for instance, is a
    // plain QObject and needs findObject() or the templated find().
    return qobject_cast<QQuickItem *>(findObject(objectName));
}

QQuickItem *ScreenFixture::findText(const QString &text) const
{
    // The window's item tree holds the page and the overlay with its popups.
    return findShownText(m_window->contentItem(), text);
}

// Gate for the input methods that take a name: it logs why an item cannot be used and returns
// null, which they turn into false.
QQuickItem *ScreenFixture::reachable(const QString &objectName) const
{
    QQuickItem *item = find(objectName);
    if (!item)
        qWarning("no item named %s", qPrintable(objectName));
    else if (!item->isVisible() || !item->isEnabled() || item->width() <= 0 || item->height() <= 0)
        qWarning("item %s is hidden, disabled or empty", qPrintable(objectName));
    else
        return item;
    return nullptr;
}

bool ScreenFixture::click(const QString &objectName, Qt::MouseButton button)
{
    QQuickItem *item = reachable(objectName);
    return item && clickItem(item, button);
}

bool ScreenFixture::clickItem(QQuickItem *item, Qt::MouseButton button)
{
    if (!item || !item->isVisible())
        return false;
    // Input goes to the window in scene coordinates, so the topmost item at that point receives
    // it. An 80 by 30 item at (100, 40) is clicked at (140, 55).
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(m_window.get(), button, Qt::NoModifier, centre);
    // The click may destroy the item, for example by closing its dialog, so `item` is not touched
    // from here on.
    settle();
    return true;
}

bool ScreenFixture::hover(const QString &objectName)
{
    QQuickItem *item = reachable(objectName);
    if (!item)
        return false;
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(m_window.get(), centre);
    settle();
    return true;
}

bool ScreenFixture::type(const QString &objectName, const QString &text)
{
    QQuickItem *item = reachable(objectName);
    if (!item)
        return false;
    item->forceActiveFocus(Qt::OtherFocusReason);
    // Character by character as key events carrying their text, so Chinese arrives too.
    for (const QChar character : text) {
        // Qt's key codes for ASCII letters equal the capitals: "a" is sent as Key_A with the text
        // "a". A character from 0x80 up has no such code, so only its text counts. The text goes
        // in at the cursor; what the field already holds is not cleared first.
        const Qt::Key key = character.unicode() < 0x80 ? Qt::Key(character.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, m_window.get(), key, QString(character), Qt::NoModifier);
    }
    settle();
    return true;
}

void ScreenFixture::key(int key, Qt::KeyboardModifiers modifiers)
{
    // No item is named: the window passes the key to whichever item has the focus.
    QTest::keyClick(m_window.get(), Qt::Key(key), modifiers);
    settle();
}

bool ScreenFixture::wheel(const QString &objectName, int steps)
{
    QQuickItem *item = reachable(objectName);
    if (!item)
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // One event per notch, a tenth of a second apart as a hand turns it: views take the
    // speed of the wheel from the events' times.
    const int notch = steps > 0 ? QWheelEvent::DefaultDeltasPerStep : -QWheelEvent::DefaultDeltasPerStep;
    for (int i = 0; i < std::abs(steps); ++i) {
        QWheelEvent event(centre, m_window->mapToGlobal(centre), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The counter lives in the fixture so that times keep rising across calls: three steps on
        // a new fixture are stamped 100, 200 and 300, and the next call starts at 400. Zero steps
        // send nothing and still return true.
        m_inputTime += 100;
        event.setTimestamp(m_inputTime);
        QCoreApplication::sendEvent(m_window.get(), &event);
    }
    settle();
    return true;
}

void ScreenFixture::setDarkTheme(bool dark)
{
    container.read(themeModeProvider)->setThemeMode(dark ? ThemeMode::dark : ThemeMode::light);
    settle();
}

void ScreenFixture::settle()
{
    QString busy;
    // qFail() records the failure but does not leave the test function, so the caller's code
    // carries on after a timeout.
    if (!settleWithin(IdleProbe::patience, &busy)) {
        const QByteArray message = "the screen did not settle within " + QByteArray::number(qint64(IdleProbe::patience.count()))
                                   + " s: " + busy.toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
}

bool ScreenFixture::settleWithin(std::chrono::milliseconds limit, QString *busy)
{
    // One deadline serves every round: with a limit of 5000 ms, a first wait of 1200 ms leaves
    // 3800 ms for all that follows.
    const QDeadlineTimer deadline(limit);
    // Handed to waitIdle() so that timers already due on the virtual clock count as work. It
    // reports whether it ran any and never moves the clock forward itself.
    const auto runDueTimers = [this] {
        if (!clock.hasDue())
            return false;
        clock.runDue();
        return true;
    };
    // A few frames at most: an animation that moves an item inside a layout asks for a polish
    // on every frame, for as long as it runs.
    constexpr int frames = 3;
    for (int frame = 0;; ++frame) {
        const auto left = std::chrono::milliseconds(deadline.remainingTime());
        if (!IdleProbe::waitIdle(left, busy, runDueTimers))
            return false;
        // Positioners and layouts move their items when the window polishes, and the window
        // polishes on its next frame, which a timer of Qt's own schedules in real time. Let that
        // frame come, and settle again whatever it started.
        if (frame == frames || !m_window->isVisible() || !QQuickTest::qIsPolishScheduled(m_window.get()))
            return true;
        // The result is not checked, as the next waitIdle() decides. After three such waits the
        // loop accepts an idle process even if another polish is scheduled.
        QQuickTest::qWaitForPolish(m_window.get(), int(qMin<qint64>(deadline.remainingTime(), 1000)));
    }
}

QString ScreenFixture::screensDirectory()
{
    return ScreenGallery::defaultDirectory();
}

bool ScreenFixture::isDarkTheme()
{
    // An explicit mode decides alone; only `system` falls through to the desktop's preference,
    // which is light unless the test overrides the provider.
    switch (container.read(themeModeProvider)->state()) {
    case ThemeMode::dark:
        return true;
    case ThemeMode::light:
        return false;
    case ThemeMode::system:
        break;
    }
    return container.read(systemColorSchemeProvider)->prefersDark();
}

void ScreenFixture::grabBothThemes(const QString &name)
{
    // The suffixes matter: the gallery strips them to place both pictures under one heading. The
    // mode ends as an explicit light, even if it was dark or system before.
    setDarkTheme(false);
    grab(name + QStringLiteral("_light"));
    setDarkTheme(true);
    grab(name + QStringLiteral("_dark"));
    setDarkTheme(false);
}

void ScreenFixture::movePointerAway()
{
    // Two steps: a move to where the pointer already is counts for nothing.
    const QPoint corner(m_window->width() - 2, m_window->height() - 2);
    QTest::mouseMove(m_window.get(), corner);
    QTest::mouseMove(m_window.get(), corner - QPoint(1, 1));
}

QImage ScreenFixture::grab(const QString &name)
{
    // Settling first keeps half-finished layouts out of the picture. If saving fails, the gallery
    // only warns and the image is still returned.
    settle();
    const QImage image = m_window->grabWindow();
    ScreenGallery().add(name, image, isDarkTheme() ? QStringLiteral("dark") : QStringLiteral("light"));
    return image;
}

void ScreenFixture::waitForStartup(bool withSettings)
{
    const auto auth = container.read(authServiceProvider);
    // A timeout here or below is only a warning, so the test goes on and fails at its own checks.
    if (!QTest::qWaitFor([&] { return auth->state().status == AuthStatus::Unauthenticated; }))
        qWarning("the session never settled");
    if (!withSettings)
        return;
    const auto settings = container.read(systemSettingsProvider);
    // Both conditions are needed, since a value can be present while a load is still running.
    if (!QTest::qWaitFor([&] { return settings->state().settings.has_value() && !settings->state().isLoading; }))
        qWarning("the settings never loaded");
}

} // namespace lanmere::testing
