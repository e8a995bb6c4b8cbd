/*
 * Pins down when a state holder emits stateChanged and what happens to its value when it is edited
 * in place. The tests write through setState, which skips a value equal to the current one when
 * the type can be compared, or through updateState, which edits the held value by reference. After
 * dispose, both leave the state alone and stay silent.
 */
#include <QSignalSpy>
#include <QtTest>

#include "core/state/notifier.h"

namespace {

struct Counter
{
    int value = 0;
    QString label;
    // Compares both fields, so a new label with the same value still counts as a change.
    bool operator==(const Counter &) const = default;
};

struct Opaque // no operator==: every setState is a change
{
    int value = 0;
};

// The way features declare theirs: a Q_OBJECT class over the template.
class CounterNotifier : public lanmere::Notifier<Counter>
{
    Q_OBJECT
public:
    // Invokable by name, which is how the first test reaches it; it edits a copy, so setState can
    // compare old with new.
    Q_INVOKABLE void increment()
    {
        Counter next = state();
        ++next.value;
        setState(next);
    }
};

} // namespace

class TestNotifier : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signalsOncePerRealChange();
    void incomparableStateAlwaysSignals();
    void disposedNotifierIgnoresChanges();
    void updateInPlaceLeavesEarlierCopiesAlone();
};

void TestNotifier::signalsOncePerRealChange()
{
    CounterNotifier notifier;
    QSignalSpy changed(&notifier, &lanmere::NotifierBase::stateChanged);
    QVERIFY(QMetaObject::invokeMethod(&notifier, "increment"));
    QCOMPARE(notifier.state().value, 1);
    QCOMPARE(changed.size(), 1);

    notifier.setState(notifier.state());
    // Value 1 with an empty label equals the state increment left, so the count stays at 1.
    notifier.setState({1, {}});
    QCOMPARE(changed.size(), 1);

    notifier.setState({1, "label"});
    QCOMPARE(changed.size(), 2);
    QCOMPARE(notifier.state().label, QString("label"));
}

void TestNotifier::incomparableStateAlwaysSignals()
{
    lanmere::Notifier<Opaque> notifier;
    QSignalSpy changed(&notifier, &lanmere::NotifierBase::stateChanged);
    notifier.setState({});
    notifier.setState({});
    QCOMPARE(changed.size(), 2);
}

void TestNotifier::disposedNotifierIgnoresChanges()
{
    CounterNotifier notifier;
    QSignalSpy changed(&notifier, &lanmere::NotifierBase::stateChanged);
    notifier.dispose();
    QVERIFY(notifier.isDisposed());
    notifier.increment();
    QCOMPARE(notifier.state().value, 0);
    QCOMPARE(changed.size(), 0);
}

void TestNotifier::updateInPlaceLeavesEarlierCopiesAlone()
{
    lanmere::Notifier<QList<QString>> notifier({"a", "b"});
    QSignalSpy changed(&notifier, &lanmere::NotifierBase::stateChanged);
    const QList<QString> earlier = notifier.state();
    // The copy above shares this storage and keeps it allocated, so the append has to move to a
    // new address.
    const QString *before = notifier.state().constData();
    notifier.updateState([](QList<QString> &items) { items.append("c"); });
    QCOMPARE(notifier.state(), (QList<QString>{"a", "b", "c"}));
    QCOMPARE(earlier, (QList<QString>{"a", "b"}));
    QCOMPARE(changed.size(), 1);
    QVERIFY(notifier.state().constData() != before); // the shared copy was left to its holder

    // Unshared: the same storage grows.
    notifier.updateState([](QList<QString> &items) { items.reserve(8); });
    // Taken after the reserve: with room for 8, the fourth item fits without moving the storage.
    const QString *owned = notifier.state().constData();
    notifier.updateState([](QList<QString> &items) { items.append("d"); });
    QCOMPARE(notifier.state().constData(), owned);
    // One signal for each of the three updates; the reserve counts too, though the list stayed
    // equal.
    QCOMPARE(changed.size(), 3);

    notifier.dispose();
    notifier.updateState([](QList<QString> &items) { items.clear(); });
    QCOMPARE(notifier.state().size(), 4);
    QCOMPARE(changed.size(), 3);
}

QTEST_GUILESS_MAIN(TestNotifier)
#include "tst_notifier.moc"
