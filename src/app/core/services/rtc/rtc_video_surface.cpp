/*
 * Connects a QML item to a video view: it hands the view a process-unique id once both the item is
 * complete and a view is set, then repaints as the view's streaming state changes.
 */
#include "core/services/rtc/rtc_video_surface.h"

#include <QPainter>

#include <atomic>

#include "core/theme/call_roles.h"

namespace lanmere {

namespace {

qint64 nextNativeId()
{
    // Counts from 1, so 0 is not handed out at the start; atomic, so concurrent callers get
    // different ids.
    static std::atomic<qint64> next{1};
    return next++;
}

} // namespace

RtcVideoSurface::RtcVideoSurface(QQuickItem *parent)
    : QQuickPaintedItem(parent),
      m_fillColor(CallRoles::light().videoPlaceholderFill),
      m_textColor(CallRoles::light().videoPlaceholderText),
      m_nativeId(nextNativeId())
{
    connect(this, &RtcVideoSurface::lookChanged, this, [this] { update(); });
}

void RtcVideoSurface::setView(RtcVideoView *view)
{
    if (view == m_view)
        return;
    // Otherwise the replaced view would go on triggering signals and repaints here.
    disconnect(m_streaming);
    m_view = view;
    if (m_view) {
        m_streaming = connect(m_view, &RtcVideoView::streamingChanged, this, [this] {
            Q_EMIT streamingChanged();
            update();
        });
    }
    Q_EMIT viewChanged();
    Q_EMIT streamingChanged();
    reportCreated();
    update();
}

void RtcVideoSurface::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    m_complete = true;
    reportCreated();
}

void RtcVideoSurface::reportCreated()
{
    // Called from both setView and componentComplete, so whichever happens last does the
    // reporting.
    if (m_complete && m_view)
        m_view->setNativeViewId(m_nativeId);
}

void RtcVideoSurface::paint(QPainter *painter)
{
    // Also guards the use of the view below, as streaming implies that one is set.
    if (!isStreaming())
        return;
    const QRectF area = boundingRect();
    painter->fillRect(area, m_fillColor);
    painter->setPen(m_textColor);
    const QString label = m_view->isLocal() ? QStringLiteral("本地画面") : m_view->roomUserId();
    painter->drawText(area, Qt::AlignCenter, label);
}

} // namespace lanmere
