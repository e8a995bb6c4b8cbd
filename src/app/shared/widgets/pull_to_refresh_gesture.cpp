/*
 * Tracks one pull from dragStarted through pulledTo to released, and decides there whether to ask
 * for a refresh. Loading and dragging exclude each other, as the start of a load drops the current
 * pull.
 */
#include "shared/widgets/pull_to_refresh_gesture.h"

#include <algorithm>

namespace lanmere {

void PullToRefreshGesture::setThreshold(qreal threshold)
{
    // The lower bound also keeps progress() from dividing by zero.
    threshold = std::max<qreal>(threshold, 1);
    if (threshold == m_threshold)
        return;
    m_threshold = threshold;
    Q_EMIT thresholdChanged();
    // progress and armed depend on the threshold too, and they notify through this signal.
    Q_EMIT pullChanged();
}

void PullToRefreshGesture::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
    if (loading) {
        m_dragging = false;
        setDistance(0);
    } else {
        setRefreshing(false);
    }
}

qreal PullToRefreshGesture::progress() const
{
    return std::min<qreal>(m_distance / m_threshold, 1);
}

void PullToRefreshGesture::dragStarted()
{
    m_dragging = !m_loading;
    setDistance(0);
}

void PullToRefreshGesture::pulledTo(qreal distance)
{
    if (m_dragging)
        setDistance(std::max<qreal>(distance, 0));
}

void PullToRefreshGesture::released()
{
    // Read before the reset below, because armed() looks at the distance.
    const bool refresh = m_dragging && armed();
    m_dragging = false;
    setDistance(0);
    if (!refresh)
        return;
    // Set before the signal, so a handler that starts and ends a load at once can already clear
    // it.
    setRefreshing(true);
    Q_EMIT refreshRequested();
    // A handler that started no load leaves nothing to wait for.
    if (!m_loading)
        setRefreshing(false);
}

void PullToRefreshGesture::setDistance(qreal distance)
{
    if (distance == m_distance)
        return;
    m_distance = distance;
    Q_EMIT pullChanged();
}

void PullToRefreshGesture::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing)
        return;
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged();
}

} // namespace lanmere
