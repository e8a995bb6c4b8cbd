#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// When a pull on a list asks for a refresh. The view reports the user's drag: its start, how
// far the list is pulled beyond its top meanwhile, and its release. A release at or beyond
// `threshold` asks once for a refresh (refreshRequested); a shorter one, or any pull while
// `loading` holds (a load that began during the drag cancels the pull), asks nothing.
// `refreshing` then holds from the request until the load it started has ended.
class PullToRefreshGesture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
    Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY loadingChanged)
    // How far the list is pulled now, 0 when no pull counts.
    Q_PROPERTY(qreal distance READ distance NOTIFY pullChanged)
    // The distance as a share of the threshold, at most 1.
    Q_PROPERTY(qreal progress READ progress NOTIFY pullChanged)
    // A release now would refresh.
    Q_PROPERTY(bool armed READ armed NOTIFY pullChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
public:
    static constexpr qreal kDefaultThreshold = 72;

    using QObject::QObject;

    qreal threshold() const { return m_threshold; }
    // A threshold below 1 is taken as 1, so a mere touch never refreshes.
    void setThreshold(qreal threshold);
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    qreal distance() const { return m_distance; }
    qreal progress() const;
    bool armed() const { return m_distance >= m_threshold; }
    bool refreshing() const { return m_refreshing; }

    // The user took hold of the list; a pull counts only from here to the release, and none
    // while loading.
    Q_INVOKABLE void dragStarted();
    // The list is pulled `distance` beyond its top (negative or 0: not beyond it).
    Q_INVOKABLE void pulledTo(qreal distance);
    Q_INVOKABLE void released();

Q_SIGNALS:
    void thresholdChanged();
    void loadingChanged();
    void pullChanged();
    void refreshingChanged();
    void refreshRequested();

private:
    void setDistance(qreal distance);
    void setRefreshing(bool refreshing);

    qreal m_threshold = kDefaultThreshold;
    bool m_loading = false;
    bool m_dragging = false;
    qreal m_distance = 0;
    bool m_refreshing = false;
};

} // namespace lanmere
