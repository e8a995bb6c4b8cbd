#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// The delivery mark of an own message: a spinner while sending, one check once sent, two
// once delivered, and two green ones once read; a failure is always a red error mark.
struct StatusIcon
{
    bool spinner = false;
    QString glyph; // an icon of assets/icons; empty for the spinner
    QColor color;

    // `metaColor` is the bubble's meta colour, used unless the status has a colour of its own.
    static StatusIcon of(MessageStatus status, const QColor &metaColor);
    // "spinner", "glyph", "color".
    QVariantMap toVariantMap() const;

    friend bool operator==(const StatusIcon &, const StatusIcon &) = default;
};

} // namespace lanmere
