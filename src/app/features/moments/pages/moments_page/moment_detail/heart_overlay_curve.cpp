/*
 * Computes the heart overlay's motion: eased turns linear progress into t, from which scale and
 * opacity are read.
 */
#include "features/moments/pages/moments_page/moment_detail/heart_overlay_curve.h"

#include <QEasingCurve>

#include <algorithm>

namespace lanmere::heart_overlay {

qreal eased(qreal progress)
{
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setAmplitude(1);
    curve.setPeriod(0.4);
    return curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

qreal scale(qreal t)
{
    return std::clamp(t, 0.0, 1.2);
}

qreal opacity(qreal t)
{
    if (t <= 0.8)
        return 1;
    // The fade covers the last 0.2: t = 0.9 gives 0.5, and overshoot past 1 stays at 0.
    return std::clamp(1 - (t - 0.8) * 5, 0.0, 1.0);
}

} // namespace lanmere::heart_overlay
