/*
 * Keeps a vertical drag as one offset and derives the picture's scale and the background's opacity
 * from it. A gesture runs through start, update and end; end asks to close, resets the offset at
 * once or starts a timed spring.
 */
#include "features/chat/widgets/image_preview/image_viewer_drag.h"

#include <algorithm>
#include <cmath>

namespace lanmere {

ImageViewerDrag::ImageViewerDrag(QObject *parent) : QObject(parent) {}

double ImageViewerDrag::springScale(double offset)
{
    // At 150 px this gives 0.85; from 300 px on it stays at 0.7.
    return 1 - 0.3 * std::clamp(std::abs(offset) / 300, 0.0, 1.0);
}

double ImageViewerDrag::springBackground(double offset)
{
    return 1 - 0.5 * std::clamp(std::abs(offset) / 300, 0.0, 1.0);
}

double ImageViewerDrag::snapScale(double offset)
{
    return std::clamp(1 - std::abs(offset) / 500, 0.5, 1.0);
}

double ImageViewerDrag::fadeBackground(double offset)
{
    return std::clamp(1 - std::abs(offset) / 300, 0.0, 1.0);
}

bool ImageViewerDrag::closes(double offset, double velocity)
{
    // Both directions count, and the limits themselves do not close: exactly 100 px at rest is
    // kept open.
    return std::abs(offset) > kCloseDistance || std::abs(velocity) > kCloseSpeed;
}

double ImageViewerDrag::easeOutCubic(double t)
{
    const double rest = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - rest * rest * rest;
}

void ImageViewerDrag::setSpringBack(bool springBack)
{
    if (m_springBack == springBack)
        return;
    m_springBack = springBack;
    emit springBackChanged();
    emit changed();
}

void ImageViewerDrag::setFades(bool fades)
{
    if (m_fades == fades)
        return;
    m_fades = fades;
    emit springBackChanged();
    emit changed();
}

double ImageViewerDrag::scale() const
{
    return m_springBack ? springScale(m_offset) : snapScale(m_offset);
}

double ImageViewerDrag::backgroundOpacity() const
{
    if (m_springBack)
        return springBackground(m_offset);
    return m_fades ? fadeBackground(m_offset) : 1.0;
}

void ImageViewerDrag::start()
{
    // A spring still running would overwrite the offset the finger sets; the new drag goes on from
    // the current offset.
    m_frame.cancel();
    // Only the message viewer's bar fades while dragging.
    m_dragging = m_springBack;
    emit changed();
}

void ImageViewerDrag::update(double deltaY)
{
    setOffset(m_offset + deltaY);
}

void ImageViewerDrag::end(double velocityY)
{
    m_dragging = false;
    // With fades set the speed is passed as 0, so distance alone decides.
    if (closes(m_offset, m_fades ? 0.0 : velocityY)) {
        emit changed();
        emit closeRequested();
        return;
    }
    if (!m_springBack) {
        setOffset(0);
        return;
    }
    m_springFrom = m_offset;
    m_springStart = Scheduler::global().now();
    emit changed();
    m_frame.start(kFrame, [this] { stepSpring(); });
}

void ImageViewerDrag::setOffset(double offset)
{
    m_offset = offset;
    emit changed();
}

void ImageViewerDrag::stepSpring()
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Scheduler::global().now() - m_springStart);
    const double t = double(elapsed.count()) / double(kSpringDuration.count());
    // Computed from the release offset, not the last frame, so late frames add no error: from 80
    // px, 100 ms gives t = 0.5, eased 0.875, offset 10. From 200 ms on the clamp gives exactly 0.
    setOffset(m_springFrom * (1 - easeOutCubic(t)));
    if (t < 1)
        m_frame.start(kFrame, [this] { stepSpring(); });
}

} // namespace lanmere
