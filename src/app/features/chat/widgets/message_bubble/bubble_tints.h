#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The bubble's fixed colours that do not follow the bubble colour: links and the reply
// strip's accent, by the message's side.
class BubbleTints : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QColor link() { return QColor(0xFF2196F3u); }
    Q_INVOKABLE static QColor replyAccent(bool isOutgoing) { return QColor(isOutgoing ? 0xFF4CAF50u : 0xFF6366F1u); }
};

} // namespace lanmere
