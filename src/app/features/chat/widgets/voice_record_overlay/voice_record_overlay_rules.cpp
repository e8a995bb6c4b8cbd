/*
 * Turns elapsed seconds into clock text and a sound level into line geometry, keeping no state
 * between calls.
 */
#include "features/chat/widgets/voice_record_overlay/voice_record_overlay_rules.h"

#include <algorithm>
#include <cmath>

namespace lanmere::voice_overlay {

QString durationText(int seconds)
{
    // A negative count shows as "00:00".
    seconds = std::max(seconds, 0);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QList<MeterLine> meterLines(double width, double height, double amplitude)
{
    // Five lines leave six equal gaps, margins included: width 63 gives (63 - 15) / 6 = 8, so the
    // first line's centre is at 8 + 1.5 = 9.5.
    const double gap = (width - kMeterLineCount * kMeterLineWidth) / (kMeterLineCount + 1);
    QList<MeterLine> lines;
    for (int i = 0; i < kMeterLineCount; ++i) {
        const double distance = std::abs(i - 2.5);
        const double length = 0.2 * height + 0.6 * height * amplitude * (1 - 0.5 * distance / 2.5);
        lines.append({i * (kMeterLineWidth + gap) + gap + kMeterLineWidth / 2, (height - length) / 2, length});
    }
    return lines;
}

} // namespace lanmere::voice_overlay
