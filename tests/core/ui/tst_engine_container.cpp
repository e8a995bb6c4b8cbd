/*
 * Checks the link between a QML engine and its provider container. attachContainer() sets it,
 * containerOf() reads it from the engine, and requireContainer() finds it from an object that the
 * engine created, or warns and returns null.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"
#include "support/manual_scheduler.h"

using lanmere::attachContainer;
using lanmere::containerOf;
using lanmere::ProviderContainer;
using lanmere::requireContainer;
using lanmere::testing::ManualScheduler;

class TestEngineContainer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void enginesKeepTheirOwnContainers();
    void objectWithoutContainerWarnsInsteadOfCrashing();
};

void TestEngineContainer::enginesKeepTheirOwnContainers()
{
    ManualScheduler scheduler;
    ProviderContainer first(scheduler);
    ProviderContainer second(scheduler);
    QQmlEngine a;
    QQmlEngine b;
    // An engine with nothing attached and a null engine both give null, without a warning being
    // expected.
    QCOMPARE(containerOf(&a), nullptr);
    QCOMPARE(containerOf(nullptr), nullptr);

    attachContainer(a, first);
    attachContainer(b, second);
    QCOMPARE(containerOf(&a), &first);
    QCOMPARE(containerOf(&b), &second);

    // An object made by an engine reaches that engine's container.
    QQmlComponent component(&b);
    component.setData("import QtQml\nQtObject {}\n", QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    QCOMPARE(requireContainer(object.get(), "Probe"), &second);

    // Attaching again replaces the link rather than stacking a second one.
    attachContainer(a, second);
    QCOMPARE(containerOf(&a), &second);
}

void TestEngineContainer::objectWithoutContainerWarnsInsteadOfCrashing()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject {}\n", QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    // The expected message has to be announced before the call that logs it. Qt Test also fails
    // the test if the message never comes, so this checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Probe: this engine has no provider container"));
    QCOMPARE(requireContainer(object.get(), "Probe"), nullptr);

    // This object belongs to no engine at all, a different cause with its own message.
    QObject plain;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Probe: created outside a QML engine"));
    QCOMPARE(requireContainer(&plain, "Probe"), nullptr);
}

QTEST_GUILESS_MAIN(TestEngineContainer)
#include "tst_engine_container.moc"
