/*
 * Exercises a container that builds shared instances on first use and disposes them after a
 * countdown, on invalidation or at its own end. Probes log their building, disposal and
 * destruction in one journal, so tests can check both counts and order. Factories read other
 * providers through the container passed to them, which is how dependency chains arise. Tests
 * declare a ManualScheduler ahead of the container, so the clock outlives it, and advance it by
 * hand to land on an exact millisecond.
 */
#include <QPointer>
#include <QProcess>
#include <QQmlEngine>
#include <QtTest>

#include "core/state/notifier.h"
#include "core/state/provider_container.h"
#include "support/manual_scheduler.h"

using namespace std::chrono_literals;
using lanmere::FamilyMember;
using lanmere::Provider;
using lanmere::ProviderContainer;
using lanmere::ProviderFamily;
using lanmere::ProviderLifetime;
using lanmere::ProviderSubscription;
using lanmere::testing::ManualScheduler;

namespace {

// What the providers below did, in order: "build:x", "dispose:x", "destroy:x".
QStringList journal;

// A provided instance that records its own life. Disposal and destruction are logged apart because
// a test holding a shared pointer keeps a disposed probe in memory and can still inspect it.
struct Probe
{
    explicit Probe(QString name, std::shared_ptr<Probe> dependency = {})
        : name(std::move(name)), dependency(std::move(dependency))
    {
        // The parameter of the same name was moved from above, so only the member still holds the
        // text.
        journal << "build:" + this->name;
    }
    ~Probe() { journal << "destroy:" + name; }
    void dispose()
    {
        disposed = true;
        journal << "dispose:" + name;
    }

    QString name;
    // Shared ownership: a probe keeps the one it was built on in memory even after the container
    // has let that one go.
    std::shared_ptr<Probe> dependency;
    bool disposed = false;
};

// Logs only its destruction, so the teardown test looks for "destroy:notifier" where it looks for
// "dispose:" with the probes.
class ProbeNotifier : public lanmere::Notifier<int>
{
public:
    ~ProbeNotifier() override { journal << "destroy:notifier"; }
};

std::shared_ptr<Probe> probe(const char *name, std::shared_ptr<Probe> dependency = {})
{
    return std::make_shared<Probe>(QString::fromLatin1(name), std::move(dependency));
}

const Provider<Probe> baseProvider{"base", [](ProviderContainer &) { return probe("base"); }};
// The read is an argument of probe(), so it finishes before the new probe is constructed:
// "build:base" is logged ahead of "build:middle".
const Provider<Probe> middleProvider{"middle", [](ProviderContainer &c) { return probe("middle", c.read(baseProvider)); }};
const Provider<Probe> topProvider{"top", [](ProviderContainer &c) { return probe("top", c.read(middleProvider)); }};
const Provider<Probe> loneProvider{"lone", [](ProviderContainer &) { return probe("lone"); }};
const Provider<ProbeNotifier> notifierProvider{"notifier", [](ProviderContainer &) {
    journal << "build:notifier";
    return std::make_shared<ProbeNotifier>();
}};

// Counts down 30 s once unwatched; holderProvider below also builds on it, so the same provider
// serves the countdown and the dependency tests.
const Provider<Probe> listProvider{"list", [](ProviderContainer &) { return probe("list"); },
                                   ProviderLifetime::autoDispose(30s)};
const Provider<Probe> detailProvider{"detail", [](ProviderContainer &) { return probe("detail"); },
                                     ProviderLifetime::autoDispose(60s)};
// No delay given: the instance goes at the scheduler's next pass after its last watcher leaves.
const Provider<Probe> membersProvider{"members", [](ProviderContainer &) { return probe("members"); },
                                      ProviderLifetime::autoDispose()};
// Forever, but built on a provider that would otherwise go after 30 s.
const Provider<Probe> holderProvider{"holder", [](ProviderContainer &c) { return probe("holder", c.read(listProvider)); }};

// One instance per id, each with its own 30 s countdown; the id goes into the probe's name, so id
// "a" logs "build:chat-a".
const ProviderFamily<Probe, QString> chatFamily{
    "chat", [](ProviderContainer &, const QString &id) { return probe(qPrintable("chat-" + id)); },
    ProviderLifetime::autoDispose(30s)};

struct SearchKey
{
    QString chatId;
    QString keyword;
    // Orders by chatId, then keyword. Two keys are the same member when neither sorts before the
    // other, so a field added to the key must be added here too, or keys differing only in that
    // field would share an instance.
    bool operator<(const SearchKey &other) const { return std::tie(chatId, keyword) < std::tie(other.chatId, other.keyword); }
};
const ProviderFamily<Probe, SearchKey> searchFamily{"search", [](ProviderContainer &, const SearchKey &key) {
    return probe(qPrintable(key.chatId + "/" + key.keyword));
}};

// Two providers that read each other: only ever built by the child process of cycleIsFatal.
extern const Provider<Probe> cycleA;
// The declaration above lets this factory name cycleA before its definition. Neither factory runs
// until a container reads one of them, so the mutual reference is harmless during start-up.
const Provider<Probe> cycleB{"cycleB", [](ProviderContainer &c) { return probe("b", c.read(cycleA)); }};
const Provider<Probe> cycleA{"cycleA", [](ProviderContainer &c) { return probe("a", c.read(cycleB)); }};

// Matches whole entries, so "build:list" does not count a longer name that begins the same way.
int count(const QString &entry)
{
    return int(journal.count(entry));
}

} // namespace

class TestProviderContainer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The journal is global, so
    // without it the counts would include entries from earlier tests.
    void init() { journal.clear(); }

    void buildsLazilyOnceAndSharesDependencies();
    void keepAliveIsExactToTheMillisecond_data();
    void keepAliveIsExactToTheMillisecond();
    void zeroKeepAliveDisposesAtTheNextPass();
    void unwatchedReadStartsTheCountdownOnce();
    void permanentProvidersLiveUntilTheContainerDies();
    void dependentKeepsItsDependencyAlive();
    void familiesAreIndependentPerKey();
    void overridesReplaceFactoriesAndValues();
    void invalidateDisposesDependentsAndNotifiesWatchers();
    void disposesInReverseOrderOfCreation();
    void subscriptionOutlivingTheContainerIsHarmless();
    void cycleIsFatal();
};

// Reading only the top provider builds the whole chain, dependencies first. The later reads must
// return those same instances, which the unchanged journal size of 3 confirms.
void TestProviderContainer::buildsLazilyOnceAndSharesDependencies()
{
    ManualScheduler clock;
    ProviderContainer container;
    QVERIFY(!container.contains(topProvider));
    QVERIFY(journal.isEmpty());

    auto top = container.read(topProvider);
    QCOMPARE(journal, (QStringList{"build:base", "build:middle", "build:top"}));
    QCOMPARE(container.read(topProvider), top);
    QCOMPARE(container.read(middleProvider), top->dependency);
    QCOMPARE(container.read(baseProvider), top->dependency->dependency);
    QCOMPARE(journal.size(), 3);

    // Each container has its own instances.
    ProviderContainer other;
    QVERIFY(other.read(topProvider) != top);
}

void TestProviderContainer::keepAliveIsExactToTheMillisecond_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QString>("name");
    QTest::newRow("message list, 30 s") << 30000 << "list";
    QTest::newRow("chat detail, 60 s") << 60000 << "detail";
}

// Walks one provider through every stage of its countdown. With the 30 s row: 90 s pass with one
// watcher left, then 29,999 ms unwatched, a return that cancels the countdown, 60 s watched, and
// at last a full 30,000 ms unwatched, where only the final millisecond disposes.
void TestProviderContainer::keepAliveIsExactToTheMillisecond()
{
    QFETCH(int, delayMs);
    QFETCH(QString, name);
    // The row's name picks the provider and also forms the journal entries checked below, so it
    // must equal the name the probe is built with.
    const Provider<Probe> &provider = name == "list" ? listProvider : detailProvider;
    const auto delay = std::chrono::milliseconds(delayMs);
    ManualScheduler clock;
    ProviderContainer container;

    auto first = container.watch(provider);
    auto second = container.watch(provider);
    // Held beyond the subscriptions so that the disposed flag can still be read after the
    // container drops the instance. It also keeps the address taken, which makes the comparison
    // with the fresh instance meaningful.
    const auto instance = first.get();
    QCOMPARE(second.get(), instance);
    first.reset();
    clock.advance(delay * 3); // one watcher is left: no countdown
    QVERIFY(container.contains(provider));

    second.reset();
    clock.advance(delay - 1ms);
    QVERIFY(container.contains(provider));
    QVERIFY(!instance->disposed);

    // Coming back 1 ms before the end keeps the same instance and stops the countdown.
    auto again = container.watch(provider);
    QCOMPARE(again.get(), instance);
    clock.advance(delay * 2);
    QVERIFY(container.contains(provider));

    // The countdown starts over from the moment the last watcher leaves.
    again.reset();
    clock.advance(delay - 1ms);
    QVERIFY(container.contains(provider));
    clock.advance(1ms);
    QVERIFY(!container.contains(provider));
    QVERIFY(instance->disposed);
    QCOMPARE(count("dispose:" + name), 1);

    // The next watcher gets a fresh instance.
    auto fresh = container.watch(provider);
    QVERIFY(fresh.get() != instance);
    QCOMPARE(count("build:" + name), 2);
}

// A zero delay still waits for the scheduler's pass, so a watcher that leaves and one that arrives
// before that pass share one instance.
void TestProviderContainer::zeroKeepAliveDisposesAtTheNextPass()
{
    ManualScheduler clock;
    ProviderContainer container;
    auto watcher = container.watch(membersProvider);
    watcher.reset();
    // A screen replaced by another in the same pass hands the instance over.
    auto next = container.watch(membersProvider);
    clock.runDue();
    QCOMPARE(count("build:members"), 1);
    QVERIFY(container.contains(membersProvider));

    next.reset();
    // The last watcher has gone, but nothing is disposed until due work runs.
    QVERIFY(container.contains(membersProvider));
    clock.runDue();
    QVERIFY(!container.contains(membersProvider));
    QCOMPARE(count("dispose:members"), 1);
}

// A plain read leaves no watcher behind, so the countdown starts at once. The second read comes at
// 20 s; disposal still falls at 30 s from the first read, not at 50 s.
void TestProviderContainer::unwatchedReadStartsTheCountdownOnce()
{
    ManualScheduler clock;
    ProviderContainer container;
    auto instance = container.read(listProvider);
    clock.advance(20s);
    // A read while the countdown runs does not extend it.
    QCOMPARE(container.read(listProvider), instance);
    clock.advance(10s - 1ms);
    QVERIFY(container.contains(listProvider));
    clock.advance(1ms);
    QVERIFY(!container.contains(listProvider));
    QVERIFY(instance->disposed);
}

void TestProviderContainer::permanentProvidersLiveUntilTheContainerDies()
{
    ManualScheduler clock;
    // Declared outside the container's scope so the disposed flag can be checked after the
    // container has died.
    std::shared_ptr<Probe> instance;
    {
        ProviderContainer container;
        instance = container.read(loneProvider);
        {
            // A watcher that comes and goes must not start a countdown for a provider without
            // auto-dispose; the 24 h below would reveal one.
            auto watcher = container.watch(loneProvider);
        }
        clock.advance(24h);
        QVERIFY(container.contains(loneProvider));
        QVERIFY(!instance->disposed);
    }
    QVERIFY(instance->disposed);
}

// The holder counts as a user of the list, so ten minutes without a watcher do not end the list's
// 30 s lifetime.
void TestProviderContainer::dependentKeepsItsDependencyAlive()
{
    ManualScheduler clock;
    ProviderContainer container;
    auto holder = container.read(holderProvider);
    clock.advance(10min);
    QVERIFY(container.contains(listProvider));
    QCOMPARE(container.read(listProvider), holder->dependency);

    // Once the dependent is gone, the dependency counts down like after its last watcher.
    container.invalidate(holderProvider);
    clock.advance(30s - 1ms);
    QVERIFY(container.contains(listProvider));
    clock.advance(1ms);
    QVERIFY(!container.contains(listProvider));
}

// Members of a family share a factory and a lifetime but expire and are invalidated one by one,
// unless the family itself is passed to invalidate.
void TestProviderContainer::familiesAreIndependentPerKey()
{
    ManualScheduler clock;
    ProviderContainer container;
    auto a = container.watch(chatFamily("a"));
    auto b = container.watch(chatFamily("b"));
    QCOMPARE(a->name, QString("chat-a"));
    QCOMPARE(b->name, QString("chat-b"));
    QCOMPARE(container.read(chatFamily("a")), a.get());

    a.reset();
    clock.advance(30s);
    QVERIFY(!container.contains(chatFamily("a")));
    QVERIFY(container.contains(chatFamily("b")));

    auto c = container.watch(chatFamily("c"));
    // Keeps the old instance alive, so its disposed flag stays readable and a rebuilt one cannot
    // reuse its address.
    const auto oldB = b.get();
    container.invalidate(chatFamily("c"));
    QCOMPARE(b.get(), oldB);
    QVERIFY(oldB != nullptr && !oldB->disposed);

    // Every member goes, yet the subscriptions stay usable: b and c deliver newly built instances
    // on their next access.
    container.invalidate(chatFamily);
    QVERIFY(oldB->disposed);
    QVERIFY(b.get() != oldB);
    QCOMPARE(c->name, QString("chat-c"));

    // Structured keys compare field by field.
    auto one = container.read(searchFamily({"x", "cat"}));
    QCOMPARE(container.read(searchFamily({"x", "cat"})), one);
    QVERIFY(container.read(searchFamily({"x", "dog"})) != one);
    QCOMPARE(one->name, QString("x/cat"));
}

// Overrides belong to one container and apply beneath providers that are not overridden: the
// declared top factory runs, but its read of middle yields the fake, which in turn receives the
// fake base.
void TestProviderContainer::overridesReplaceFactoriesAndValues()
{
    ManualScheduler clock;
    ProviderContainer container;
    auto fake = probe("fake-base");
    container.overrideWithValue(baseProvider, fake);
    container.overrideWith(middleProvider,
                           [](ProviderContainer &c) { return probe("fake-middle", c.read(baseProvider)); });
    container.overrideWith(chatFamily, [](ProviderContainer &, const QString &id) { return probe(qPrintable("fake-" + id)); });
    // An override for a single member takes precedence over the one set for its family: "pinned"
    // gives this value, while "x" still goes through the family's fake factory.
    container.overrideWithValue(chatFamily("pinned"), probe("pinned-value"));

    auto top = container.read(topProvider);
    QCOMPARE(top->dependency->name, QString("fake-middle"));
    QCOMPARE(top->dependency->dependency, fake);
    QCOMPARE(container.read(chatFamily("x"))->name, QString("fake-x"));
    QCOMPARE(container.read(chatFamily("pinned"))->name, QString("pinned-value"));

    // Other containers keep the declared factories.
    ProviderContainer plain;
    QCOMPARE(plain.read(topProvider)->dependency->name, QString("middle"));
    QCOMPARE(plain.read(chatFamily("x"))->name, QString("chat-x"));
}

// Invalidating the middle of the chain must take the top with it and leave the base alone.
// Watchers hear about it only once the old chain is out of the way, so a rebuild from inside the
// callback gets new instances.
void TestProviderContainer::invalidateDisposesDependentsAndNotifiesWatchers()
{
    ManualScheduler clock;
    ProviderContainer container;
    auto watcher = container.watch(topProvider);
    auto passive = container.watch(middleProvider);
    // A watcher that rebuilds at once, as a screen does, must find a whole new chain.
    int invalidations = 0;
    std::shared_ptr<Probe> rebuilt;
    watcher.setOnInvalidated([&] {
        ++invalidations;
        // Fetching from inside the callback rebuilds top and middle while invalidate is still
        // running, the hardest moment for the container to be asked.
        rebuilt = watcher.get();
    });
    // These copies keep the old chain in memory, so the comparisons below cannot be fooled by a
    // reused address.
    const auto oldTop = watcher.get();
    const auto oldMiddle = oldTop->dependency;
    const auto oldBase = oldMiddle->dependency;
    auto lone = container.read(loneProvider);

    // Drops the build entries, so the first two lines logged from here on are the disposals; the
    // callback's rebuild logs after them.
    journal.clear();
    container.invalidate(middleProvider);
    // Dependents go before what they depend on; unrelated providers stay.
    QCOMPARE(journal.mid(0, 2), (QStringList{"dispose:top", "dispose:middle"}));
    QVERIFY(!oldBase->disposed);
    QVERIFY(!lone->disposed);
    QCOMPARE(invalidations, 1);
    QVERIFY(rebuilt && rebuilt != oldTop);
    QVERIFY(rebuilt->dependency && rebuilt->dependency != oldMiddle && !rebuilt->dependency->disposed);
    QCOMPARE(rebuilt->dependency->dependency, oldBase);
    // The second watcher gets the middle instance the first one's rebuild created, not another of
    // its own.
    QCOMPARE(passive.get(), rebuilt->dependency);

    // Without a rebuilding watcher the instance stays gone until the next use.
    watcher.setOnInvalidated({});
    const auto refreshed = container.refresh(baseProvider);
    QVERIFY(refreshed != oldBase);
    QVERIFY(oldBase->disposed);
    QVERIFY(!container.contains(topProvider));
    // Access through the subscription builds top and middle anew on the refreshed base.
    QCOMPARE(watcher->dependency->dependency, refreshed);
}

// Creation order here is lone, base, middle, top, notifier, chat-k, since reading top builds its
// dependencies first. The container's end must dispose them in exactly the opposite order.
void TestProviderContainer::disposesInReverseOrderOfCreation()
{
    // Turns null by itself when the object is destroyed, so it can be checked after the container
    // is gone without keeping the notifier alive.
    QPointer<ProbeNotifier> notifier;
    {
        ManualScheduler clock;
        ProviderContainer container;
        container.read(loneProvider);
        container.read(topProvider);
        notifier = container.read(notifierProvider).get();
        // With C++ ownership set, a QML engine that is handed the object will not delete it; its
        // lifetime stays with the container.
        QCOMPARE(QQmlEngine::objectOwnership(notifier), QQmlEngine::CppOwnership);
        // Declared after the container, so this subscription ends first. The clock does not
        // advance its 30 s countdown, which leaves the disposal to the container's end.
        auto chat = container.watch(chatFamily("k"));
        journal.clear();
    }
    QVERIFY(notifier.isNull());
    QStringList disposals;
    // Keeps the probes' disposals and the notifier's destruction, and skips the probes' own
    // "destroy:" lines, which would mix into the order being compared.
    for (const QString &line : std::as_const(journal)) {
        if (line.startsWith("dispose:") || line == "destroy:notifier")
            disposals << line;
    }
    QCOMPARE(disposals, (QStringList{"dispose:chat-k", "destroy:notifier", "dispose:top", "dispose:middle",
                                     "dispose:base", "dispose:lone"}));
    // No test variable holds these probes, so they must also be destroyed, once each, with the
    // container.
    QCOMPARE(count("destroy:top"), 1);
    QCOMPARE(count("destroy:base"), 1);
}

// A subscription may be declared before its container and so die after it. It then reports itself
// inactive and gives null, and resetting it must neither dispose a second time nor leave a
// countdown on the scheduler.
void TestProviderContainer::subscriptionOutlivingTheContainerIsHarmless()
{
    ManualScheduler clock;
    ProviderSubscription<Probe> watcher;
    {
        ProviderContainer container;
        watcher = container.watch(listProvider);
        QVERIFY(watcher.isActive());
        QVERIFY(watcher.get());
    }
    QVERIFY(!watcher.isActive());
    QVERIFY(!watcher.get());
    QCOMPARE(count("dispose:list"), 1);
    watcher.reset();
    QCOMPARE(clock.pendingCount(), 0);
}

// The cycle ends the process, so the test starts its own executable again and watches it from
// outside. An environment variable tells the child to take the branch that reads the cycle.
void TestProviderContainer::cycleIsFatal()
{
    if (qEnvironmentVariableIsSet("LANMERE_PROVIDER_CYCLE_CHILD")) {
        ManualScheduler clock;
        ProviderContainer container;
        container.read(cycleA);
        return; // not reached
    }
#ifdef QT_NO_DEBUG
    QSKIP("a cycle is only fatal in debug builds");
#endif
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANMERE_PROVIDER_CYCLE_CHILD", "1");
    child.setProcessEnvironment(environment);
    // The argument limits the child to this one test function.
    child.start(QCoreApplication::applicationFilePath(), {"cycleIsFatal"});
    QVERIFY(child.waitForFinished(60000));
    // Either outcome will do, since a fatal message may show up as a crash or as a nonzero exit
    // code depending on the platform.
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    // Both streams are searched, because where the message is written depends on how the test
    // logger is set up.
    const QByteArray output = child.readAllStandardError() + child.readAllStandardOutput();
    // The message has to name the whole path: reading cycleA runs its factory, which reads cycleB,
    // which comes back to cycleA while that is still being built.
    QVERIFY2(output.contains("provider dependency cycle: cycleA -> cycleB -> cycleA"), output.constData());
}

QTEST_GUILESS_MAIN(TestProviderContainer)
#include "tst_provider_container.moc"
