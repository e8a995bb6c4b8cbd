#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace lanmere {

// The one switch for view animations, per engine. Every transition and behaviour takes its
// length through it (`duration: Motion.duration(300)`); with motion off each is 0, so a screen
// test sees the end state at once and its grabs never catch a half-run animation.
class Motion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool enabled READ enabled CONSTANT)
public:
    static Motion *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Before the engine loads anything that uses Motion: its singleton is made once.
    static void setEnabled(QQmlEngine &engine, bool enabled);

    bool enabled() const { return m_enabled; }
    Q_INVOKABLE int duration(int milliseconds) const { return m_enabled ? milliseconds : 0; }

private:
    explicit Motion(bool enabled) : m_enabled(enabled) {}

    bool m_enabled;
};

} // namespace lanmere
