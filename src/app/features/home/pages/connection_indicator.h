#pragma once

#include <QColor>
#include <QString>

#include "core/services/api/ws_message.h"

namespace lanmere {

// The rail's connection dot: while connected its colour follows the round-trip time (green
// below 100 ms, orange below 300 ms, red from there) and the time is written under it; not
// connected, it is red without text.
struct ConnectionIndicator
{
    QColor color;
    QString text;
    QString tooltip;

    static ConnectionIndicator of(WSConnectionState state, int latencyMs);
};

} // namespace lanmere
