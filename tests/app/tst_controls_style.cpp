#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtTest>

// The controls are the Basic style in every engine, whatever view imports them first and
// whatever the platform's default: the choice ships in the app library's resources.
class TestControlsStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsAreTheBasicStyle();
};

void TestControlsStyle::controlsAreTheBasicStyle()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick.Controls\nButton {}\n", QUrl());
    std::unique_ptr<QObject> button(component.create());
    QVERIFY2(button, qPrintable(component.errorString()));
    QCOMPARE(QQuickStyle::name(), QStringLiteral("Basic"));
}

QTEST_MAIN(TestControlsStyle)
#include "tst_controls_style.moc"
