#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// The delivery mark of an own message: a spinner while sending, one check once sent, two
// once delivered, and two green ones once read; a failure is always a red error mark.
struct StatusIcon
{
    Q_GADGET
    QML_VALUE_TYPE(bubbleStatusIcon)
    Q_PROPERTY(bool spinner MEMBER spinner)
    Q_PROPERTY(QString glyph MEMBER glyph)
    Q_PROPERTY(QColor color MEMBER color)
public:
    bool spinner = false;
    QString glyph; // an icon of assets/icons; empty for the spinner
    QColor color;

    // `metaColor` is the bubble's meta colour, used unless the status has a colour of its own.
    static StatusIcon of(MessageStatus status, const QColor &metaColor);
    friend bool operator==(const StatusIcon &, const StatusIcon &) = default;
};

} // namespace lanmere
