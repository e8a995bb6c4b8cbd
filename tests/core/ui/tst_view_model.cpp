/*
 * Checks how a view model finds its container, follows notifiers, reports its hooks and lets go of
 * its work. ProbeViewModel mirrors one notifier through a StateFeed, while ServicesProbe records
 * the hooks it hears and exposes the base class's helpers. Probes made from QML reach the
 * container through their engine, so the container is attached before the component is created;
 * probes made in C++ use setContainer() where they need one. Timed work moves only with the manual
 * clock.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include "core/i18n/language_provider.h"
#include "core/state/notifier.h"
#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "support/in_memory_preferences.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using namespace std::chrono_literals;
using lanmere::testing::InMemoryPreferences;
using lanmere::testing::ManualScheduler;

namespace {

class CountNotifier : public Notifier<int>
{
public:
    using Notifier<int>::Notifier;
};

// Numbers the notifiers built during a test: the first starts at 100, the second at 200, so a
// value shows which instance is being read. All tests share the counter, and init() resets it
// because these expected values depend on it.
int builds = 0;
const Provider<CountNotifier> countProvider("count", [](ProviderContainer &) {
    ++builds;
    return std::make_shared<CountNotifier>(100 * builds);
});

// The smallest view model: one property fed by one notifier.
class ProbeViewModel : public ViewModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // -1 marks a feed that follows nothing, so state() is asked for only while there is an
    // instance behind it.
    int count() const { return m_feed.isFollowing() ? m_feed->state() : -1; }
    int changes = 0;
    void onReplaced(std::function<void()> replaced) { m_feed.onReplaced(std::move(replaced)); }

Q_SIGNALS:
    void countChanged();

protected:
    void attach(ProviderContainer &container) override
    {
        // The callback runs for a changed state and also when the instance is replaced, so the
        // property is signalled in both cases.
        m_feed.follow(container, countProvider, this, [this] {
            ++changes;
            Q_EMIT countChanged();
        });
    }

private:
    StateFeed<CountNotifier> m_feed;
};

// A screen's view model as the services see it: an input, a text, the hooks it heard (with
// the input as attach() saw it) and run() from outside.
class ServicesProbe : public ViewModel
{
    Q_OBJECT
    Q_PROPERTY(int input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
public:
    int input() const { return m_input; }
    void setInput(int input)
    {
        // An equal value returns early, so inputChanged stands for a real change.
        if (input == m_input)
            return;
        m_input = input;
        Q_EMIT inputChanged();
    }
    // The text is looked up on each read, so a language change needs only the notify signal for
    // bindings to fetch the new one.
    QString title() const { return trId("tab_chat"); }
    QStringList heard;
    int languageChanges = 0;

    template<typename T, typename OnDone>
    void runTask(QCoro::Task<T> task, OnDone onDone)
    {
        run(std::move(task), std::move(onDone));
    }
    void fail(const QString &text) { setError(text); }
    void tell(const QString &text) { setNotice(text); }
    void work(bool busy) { setBusy(busy); }

Q_SIGNALS:
    void inputChanged();
    // Nothing in this class emits this signal. textsFollowTheLanguage() depends on it being sent
    // for the probe when the language changes.
    void changed();

protected:
    // Records the input as it is at this moment; "attach 0" would mean that attach() ran before
    // QML had set the property.
    void attach(ProviderContainer &) override { heard.append(QStringLiteral("attach ") + QString::number(m_input)); }
    void onInputsReady() override { heard.append(QStringLiteral("inputs")); }
    void onFirstFrameShown() override { heard.append(QStringLiteral("frame")); }
    void onActivated() override { heard.append(QStringLiteral("activated")); }
    void onLanguageChanged() override { ++languageChanges; }

private:
    int m_input = 0;
};

// The coroutine keeps only a pointer to the clock, so the clock must outlive the task.
QCoro::Task<int> answerLater(ManualScheduler *clock, int value)
{
    co_await sleepFor(*clock, 100ms);
    co_return value;
}

// Has no result, which covers the form of run() whose callback takes no argument.
QCoro::Task<> pause(ManualScheduler *clock)
{
    co_await sleepFor(*clock, 50ms);
}

// The caller owns the object, which outlives the local component. A failed creation returns null,
// so the component's errors are printed here before they are lost with it.
std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning() << component.errors();
    return object;
}

std::unique_ptr<QObject> createProbe(QQmlEngine &engine)
{
    QQmlComponent component(&engine);
    component.setData("import tests\nProbeViewModel {}\n", QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning() << component.errors();
    return object;
}

} // namespace

class TestViewModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { builds = 0; }
    void followsTheContainerOfItsEngine();
    void followsChangesAndRebuiltInstances();
    void letsGoOfItsProvidersWhenDestroyed();
    void engineWithoutContainerGivesAClearWarning();
    void attachesOnceItsInputsAreSetAndHooksRunInOrder();
    void textsFollowTheLanguage();
    void runDropsTheResultOfAViewModelThatIsGone();
    void errorAndNoticeShareOneLine();
};

void TestViewModel::initTestCase()
{
    // The types must be registered before a QML text with "import tests" is compiled, which is why
    // this runs once ahead of the tests.
    qmlRegisterType<ProbeViewModel>("tests", 1, 0, "ProbeViewModel");
    qmlRegisterType<ServicesProbe>("tests", 1, 0, "ServicesProbe");
}

void TestViewModel::followsTheContainerOfItsEngine()
{
    ManualScheduler clock;
    ProviderContainer first(clock);
    ProviderContainer second(clock);
    QQmlEngine a;
    QQmlEngine b;
    attachContainer(a, first);
    attachContainer(b, second);
    // This read builds the first notifier, with 100, and sets it to 7. The probe in the other
    // engine then causes the second build, hence the 200 below.
    first.read(countProvider)->setState(7);

    auto inA = createProbe(a);
    auto inB = createProbe(b);
    QVERIFY(inA && inB);
    QCOMPARE(inA->property("count").toInt(), 7);
    QCOMPARE(inB->property("count").toInt(), 200); // built for the second container
    QCOMPARE(qobject_cast<ProbeViewModel *>(inA.get())->container(), &first);
}

void TestViewModel::followsChangesAndRebuiltInstances()
{
    ManualScheduler clock;
    ProviderContainer container(clock);
    QQmlEngine engine;
    attachContainer(engine, container);
    auto object = createProbe(engine);
    auto *probe = qobject_cast<ProbeViewModel *>(object.get());
    QVERIFY(probe);
    QStringList heard;
    // The signal and the replacement hook write to one list, since two separate counters could not
    // show which came first.
    connect(probe, &ProbeViewModel::countChanged, probe, [&] { heard.append(QStringLiteral("changed")); });
    probe->onReplaced([&] { heard.append(QStringLiteral("replaced ") + QString::number(probe->count())); });
    QSignalSpy changed(probe, &ProbeViewModel::countChanged);

    container.read(countProvider)->setState(5);
    QCOMPARE(probe->count(), 5);
    container.read(countProvider)->setState(5); // no change, no signal
    QCOMPARE(changed.count(), 1);

    // After an invalidation the feed follows the new instance, and only that one; it says the
    // instance was replaced (already reading the new one) before the change.
    std::shared_ptr<CountNotifier> old = container.read(countProvider);
    // The feed has moved to the rebuilt notifier when this call returns: the next line already
    // sees the second signal, with no clock step between. The count goes from 5 to 200, the second
    // build.
    container.invalidate(countProvider);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(heard, (QStringList{"changed", "replaced 200", "changed"}));
    QCOMPARE(probe->count(), 200);
    // The test's own pointer keeps the old notifier alive, so this change does happen; the signal
    // count stays at 2 because the feed has stopped listening to it.
    old->setState(-9);
    QCOMPARE(changed.count(), 2);
    container.read(countProvider)->setState(8);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(probe->count(), 8);
}

void TestViewModel::letsGoOfItsProvidersWhenDestroyed()
{
    // With auto-dispose, whether the container still holds the instance shows whether the probe is
    // still using it. The provider is static because a member function of a local class cannot use
    // the enclosing function's automatic variables.
    static const Provider<CountNotifier> shortLived(
        "shortLived", [](ProviderContainer &) { return std::make_shared<CountNotifier>(1); },
        ProviderLifetime::autoDispose());
    struct ShortProbe : ViewModel
    {
        void attach(ProviderContainer &container) override { feed.follow(container, shortLived, this, [] {}); }
        StateFeed<CountNotifier> feed;
    };
    ManualScheduler clock;
    ProviderContainer container(clock);
    {
        ShortProbe probe;
        probe.setContainer(container);
        // Gives disposal work that is already due a chance to run; the instance must survive it
        // because the probe follows it.
        clock.runDue();
        QVERIFY(container.contains(shortLived));
        ProviderContainer other(clock);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already attached to another provider container"));
        // A different second container is met with a warning. It is destroyed before the probe,
        // being declared later in this scope, so the probe must not come to depend on it.
        probe.setContainer(other);
    }
    // The probe is gone, but disposal is only certain once the due work has run, so the clock is
    // served before the check.
    clock.runDue();
    QVERIFY(!container.contains(shortLived));
}

void TestViewModel::engineWithoutContainerGivesAClearWarning()
{
    QQmlEngine engine;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("ProbeViewModel.*this engine has no provider container attached"));
    auto object = createProbe(engine);
    QVERIFY(object);
    // The object is still created and usable; its feed never started, so the getter gives -1.
    QCOMPARE(object->property("count").toInt(), -1);
}

void TestViewModel::attachesOnceItsInputsAreSetAndHooksRunInOrder()
{
    ManualScheduler clock;
    ProviderContainer container(clock);
    QQmlEngine engine;
    attachContainer(engine, container);
    // The input is set in the QML text itself, so "attach 7" proves that attaching waits until the
    // initial properties are in place.
    auto object = create(engine, "import tests\nServicesProbe { input: 7 }\n");
    auto *probe = qobject_cast<ServicesProbe *>(object.get());
    QVERIFY(probe);
    QCOMPARE(probe->heard, QStringList{"attach 7"});

    // A frame reported first still runs the inputs' hook first; each hook runs once, the
    // activation again each time.
    probe->firstFrameShown();
    // The frame report above has already run the inputs' hook, so this late call must add nothing
    // to the list.
    probe->inputsReady();
    probe->firstFrameShown();
    probe->activated();
    probe->activated();
    QCOMPARE(probe->heard, (QStringList{"attach 7", "inputs", "frame", "activated", "activated"}));

    // Without a container nothing runs at all.
    QQmlEngine bare;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ServicesProbe.*no provider container"));
    auto inert = create(bare, "import tests\nServicesProbe { input: 1 }\n");
    auto *unattached = qobject_cast<ServicesProbe *>(inert.get());
    QVERIFY(unattached);
    // Both calls must be ignored. Without a container the frame report must not trigger the
    // inputs' hook either, so the list stays empty.
    unattached->firstFrameShown();
    unattached->activated();
    QCOMPARE(unattached->heard, QStringList());
}

void TestViewModel::textsFollowTheLanguage()
{
    ManualScheduler clock;
    ProviderContainer container(clock);
    InMemoryPreferences preferences;
    // The override is in place before anything reads the provider, so the language notifier is
    // built on in-memory preferences.
    container.overrideWith(languageProvider, [&](ProviderContainer &) {
        return std::make_shared<LanguageNotifier>(preferences);
    });
    ServicesProbe probe;
    probe.setInput(3);
    probe.setContainer(container);
    // The spies start after the input is set, so that signal is not counted and the expected 0
    // below refers to the language change alone.
    QSignalSpy changed(&probe, &ServicesProbe::changed);
    QSignalSpy inputChanged(&probe, &ServicesProbe::inputChanged);
    QCOMPARE(probe.title(), QStringLiteral("聊天"));

    container.read(languageProvider)->setLanguage(AppLanguage::en);
    QCOMPARE(probe.title(), QStringLiteral("Chats"));
    // The texts' signals went out once each; an input keeps what it was given, unsignalled.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(inputChanged.count(), 0);
    QCOMPARE(probe.languageChanges, 1);
    // Leaves the language as the test found it.
    container.read(languageProvider)->setLanguage(AppLanguage::zhCN);
}

void TestViewModel::runDropsTheResultOfAViewModelThatIsGone()
{
    ManualScheduler clock;
    ProviderContainer container(clock);
    QList<int> answers;
    auto kept = std::make_unique<ServicesProbe>();
    auto gone = std::make_unique<ServicesProbe>();
    // Both view models wait for the same 100 ms, so the only difference between them is that one
    // is destroyed first.
    kept->runTask(answerLater(&clock, 1), [&](int value) { answers.append(value); });
    gone->runTask(answerLater(&clock, 2), [&](int value) { answers.append(value); });
    bool ended = false;
    // A second task on the same view model runs alongside the first; neither replaces the other.
    kept->runTask(pause(&clock), [&] { ended = true; });
    // Destroyed while its task is still waiting: the later result 2 must not reach the callback.
    gone.reset();
    // One step covers both the 50 ms pause and the 100 ms answers.
    clock.advance(100ms);
    QCOMPARE(answers, QList<int>{1});
    QVERIFY(ended);
}

void TestViewModel::errorAndNoticeShareOneLine()
{
    ServicesProbe probe;
    QSignalSpy message(&probe, &ViewModel::messageChanged);
    QSignalSpy busy(&probe, &ViewModel::busyChanged);
    probe.work(true);
    // Setting the same busy value again sends no signal.
    probe.work(true);
    QCOMPARE(busy.count(), 1);
    probe.fail(QStringLiteral("失败"));
    QCOMPARE(probe.error(), QStringLiteral("失败"));
    // A notice replaces the error in a single change, so only one of the two texts is set and
    // messageChanged is sent once.
    probe.tell(QStringLiteral("已发送"));
    QCOMPARE(probe.notice(), QStringLiteral("已发送"));
    QVERIFY(probe.error().isEmpty());
    // An empty error also clears the notice, so this call empties the whole line.
    probe.fail(QString());
    QVERIFY(probe.notice().isEmpty());
    probe.fail(QString());
    // Three signals: the error, the notice that replaced it and the first clearing. The second
    // clearing finds the line empty and changes nothing.
    QCOMPARE(message.count(), 3);
}

QTEST_GUILESS_MAIN(TestViewModel)
#include "tst_view_model.moc"
