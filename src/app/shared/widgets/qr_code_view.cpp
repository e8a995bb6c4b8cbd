#include "qr_code_view.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace lanmere {

QrCodeView::QrCodeView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
    setOpaquePainting(false);
}

void QrCodeView::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_code = QrCode::encode(text);
    update();
    Q_EMIT textChanged();
}

void QrCodeView::paint(QPainter *painter)
{
    if (!m_code)
        return;
    // Work in device pixels: a module is a whole number of them whenever the item is large
    // enough, and otherwise its edges still fall on pixel boundaries without gaps.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const qreal side = std::min(width(), height()) * ratio;
    const int count = m_code->size() + 2 * kQuietZone;
    const qreal module = side >= count ? std::floor(side / count) : side / count;
    const qreal extent = module * count;
    const qreal left = std::round((width() * ratio - extent) / 2);
    const qreal top = std::round((height() * ratio - extent) / 2);
    const auto edge = [module](qreal origin, int index) { return std::round(origin + index * module); };

    painter->save();
    painter->scale(1 / ratio, 1 / ratio);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRectF(left, top, extent, extent), Qt::white);
    for (int y = 0; y < m_code->size(); ++y) {
        const qreal y0 = edge(top, y + kQuietZone);
        const qreal y1 = edge(top, y + kQuietZone + 1);
        for (int x = 0; x < m_code->size(); ++x) {
            if (!m_code->isDark(x, y))
                continue;
            const qreal x0 = edge(left, x + kQuietZone);
            const qreal x1 = edge(left, x + kQuietZone + 1);
            painter->fillRect(QRectF(x0, y0, x1 - x0, y1 - y0), Qt::black);
        }
    }
    painter->restore();
}

} // namespace lanmere
