/*
 * Turns the connection state and the latency into the dot's colour, text and tooltip.
 */
#include "features/home/pages/connection_indicator.h"

namespace lanmere {

namespace {

constexpr quint32 kGood = 0xFF4CAF50;
constexpr quint32 kSlow = 0xFFFF9800;
constexpr quint32 kBad = 0xFFF44336;

} // namespace

ConnectionIndicator ConnectionIndicator::of(WSConnectionState state, int latencyMs)
{
    // The latency is ignored without a connection.
    if (state != WSConnectionState::Connected)
        return {QColor::fromRgba(kBad), {}, QStringLiteral("连接已断开")};
    const QString text = QString::number(latencyMs) + QStringLiteral("ms");
    // 99 gives green, 100 and 299 give orange, 300 gives red.
    const quint32 color = latencyMs < 100 ? kGood : latencyMs < 300 ? kSlow : kBad;
    return {QColor::fromRgba(color), text, QStringLiteral("已连接 · 延迟 ") + text};
}

} // namespace lanmere
