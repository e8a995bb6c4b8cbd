#include <QSignalSpy>
#include <QtTest>

#include "core/state/notifier.h"

namespace {

struct Counter
{
    int value = 0;
    QString label;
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
};

void TestNotifier::signalsOncePerRealChange()
{
    CounterNotifier notifier;
    QSignalSpy changed(&notifier, &lanmere::NotifierBase::stateChanged);
    QVERIFY(QMetaObject::invokeMethod(&notifier, "increment"));
    QCOMPARE(notifier.state().value, 1);
    QCOMPARE(changed.size(), 1);

    notifier.setState(notifier.state());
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

QTEST_GUILESS_MAIN(TestNotifier)
#include "tst_notifier.moc"
