/*
 * Switches the like heart on, lets a timer switch it off, and computes its look from the eased
 * progress.
 */
#include "features/moments/pages/moments_page/like_burst.h"

#include <algorithm>

#include "features/moments/pages/moments_page/moment_detail/heart_overlay_curve.h"

namespace lanmere {

LikeBurst::LikeBurst(QObject *parent) : QObject(parent) {}

void LikeBurst::play()
{
    setShown(true);
    m_off.start(kShownFor, [this] { setShown(false); });
}

void LikeBurst::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}

qreal LikeBurst::scaleAt(qreal progress)
{
    return heart_overlay::scale(heart_overlay::eased(progress));
}

qreal LikeBurst::opacityAt(qreal progress)
{
    const qreal value = heart_overlay::eased(progress);
    // Full up to 0.8, then falling without a jump: 0.9 gives 0.875 and 1 gives 0.75; from 1.6 on
    // the clamp holds it at 0.
    return value <= 0.8 ? 1.0 : std::clamp(2 - 1.25 * value, 0.0, 1.0);
}

} // namespace lanmere
