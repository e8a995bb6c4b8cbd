/*
 * Computes which share of an item's area is on screen and signals when it changes. setTarget()
 * lets watchChain() connect to the geometry and visibility signals of the item, its ancestors and
 * its window. These lead to update(), which measures anew and emits only on a real change. A new
 * parent or window rebuilds the connections first, since the old ones follow the wrong chain.
 */
#include "visibility_tracker.h"

#include <QQuickWindow>

namespace lanmere {

namespace {

// Flickables show their content through their own bounds whether or not they clip.
bool boundsContent(const QQuickItem *item)
{
    // Matched by class name because QQuickFlickable's header is private to Qt Quick.
    return item->clip() || item->inherits("QQuickFlickable");
}

} // namespace

void VisibilityTracker::setTarget(QQuickItem *target)
{
    if (target == m_target)
        return;
    m_target = target;
    watchChain();
    update();
    emit targetChanged();
}

qreal VisibilityTracker::measure(const QQuickItem *item)
{
    if (!item || !item->isVisible() || !item->window() || !item->window()->isVisible())
        return 0;
    const qreal area = item->width() * item->height();
    if (area <= 0)
        return 0;
    QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // The unclipped rectangle is the divisor. Both are in scene coordinates, so a scale on the
    // item cancels out: a 100 x 50 item with 20 of its 50 rows showing gives 2000 / 5000 = 0.4.
    const QRectF whole = shown;
    for (const QQuickItem *around = item->parentItem(); around && !shown.isEmpty(); around = around->parentItem()) {
        if (boundsContent(around))
            shown &= around->mapRectToScene(around->clipRect());
    }
    shown &= QRectF(QPointF(0, 0), item->window()->size());
    // An item scaled to nothing also leaves here, before the division by its empty rectangle.
    if (shown.isEmpty())
        return 0;
    return (shown.width() * shown.height()) / (whole.width() * whole.height());
}

void VisibilityTracker::watchChain()
{
    for (const QMetaObject::Connection &watch : std::as_const(m_watches))
        disconnect(watch);
    m_watches.clear();
    if (!m_target)
        return;
    // A scroll moves the flickable's content item, so watching every item up the chain
    // catches moves, resizes, scrolls and visibility; a new parent rebuilds the chain.
    for (QQuickItem *item = m_target; item; item = item->parentItem()) {
        for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                            &QQuickItem::heightChanged, &QQuickItem::visibleChanged})
            m_watches.append(connect(item, signal, this, &VisibilityTracker::update));
        m_watches.append(connect(item, &QQuickItem::parentChanged, this, [this] {
            watchChain();
            update();
        }));
    }
    m_watches.append(connect(m_target, &QQuickItem::windowChanged, this, [this](QQuickWindow *window) {
        watchChain();
        update();
        Q_UNUSED(window);
    }));
    if (QQuickWindow *window = m_target->window()) {
        for (auto signal : {&QWindow::widthChanged, &QWindow::heightChanged})
            m_watches.append(connect(window, signal, this, &VisibilityTracker::update));
        m_watches.append(connect(window, &QWindow::visibleChanged, this, &VisibilityTracker::update));
    }
}

void VisibilityTracker::update()
{
    const qreal fraction = measure(m_target);
    // qFuzzyCompare is relative and useless against 0, a common value here; adding 1 to both sides
    // makes it a comparison with a fixed small tolerance.
    if (qFuzzyCompare(1 + fraction, 1 + m_fraction))
        return;
    m_fraction = fraction;
    emit visibleFractionChanged();
}

} // namespace lanmere
