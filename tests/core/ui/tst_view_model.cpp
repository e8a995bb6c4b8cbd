#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include "core/state/notifier.h"
#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using lanmere::testing::ManualScheduler;

namespace {

class CountNotifier : public Notifier<int>
{
public:
    using Notifier<int>::Notifier;
};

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
    int count() const { return m_feed.isFollowing() ? m_feed->state() : -1; }
    int changes = 0;

Q_SIGNALS:
    void countChanged();

protected:
    void attach(ProviderContainer &container) override
    {
        m_feed.follow(container, countProvider, this, [this] {
            ++changes;
            Q_EMIT countChanged();
        });
    }

private:
    StateFeed<CountNotifier> m_feed;
};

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
};

void TestViewModel::initTestCase()
{
    qmlRegisterType<ProbeViewModel>("tests", 1, 0, "ProbeViewModel");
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
    QSignalSpy changed(probe, &ProbeViewModel::countChanged);

    container.read(countProvider)->setState(5);
    QCOMPARE(probe->count(), 5);
    container.read(countProvider)->setState(5); // no change, no signal
    QCOMPARE(changed.count(), 1);

    // After an invalidation the feed follows the new instance, and only that one.
    std::shared_ptr<CountNotifier> old = container.read(countProvider);
    container.invalidate(countProvider);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(probe->count(), 200);
    old->setState(-9);
    QCOMPARE(changed.count(), 2);
    container.read(countProvider)->setState(8);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(probe->count(), 8);
}

void TestViewModel::letsGoOfItsProvidersWhenDestroyed()
{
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
        clock.runDue();
        QVERIFY(container.contains(shortLived));
        ProviderContainer other(clock);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already attached to another provider container"));
        probe.setContainer(other);
    }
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
    QCOMPARE(object->property("count").toInt(), -1);
}

QTEST_GUILESS_MAIN(TestViewModel)
#include "tst_view_model.moc"
