/*
 * Encodes the text once when it changes and keeps the result, so a repaint only lays out the
 * stored modules. Colour and quiet zone changes repaint without encoding again. Painting computes
 * sizes in device pixels, then scales the painter back so that these numbers map onto the item.
 */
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

void QrCodeView::setFinderColor(const QColor &color)
{
    if (color == m_finderColor)
        return;
    m_finderColor = color;
    update();
    Q_EMIT lookChanged();
}

void QrCodeView::setModuleColor(const QColor &color)
{
    if (color == m_moduleColor)
        return;
    m_moduleColor = color;
    update();
    Q_EMIT lookChanged();
}

void QrCodeView::setQuietZone(qreal width)
{
    if (width == m_quietZone)
        return;
    m_quietZone = width;
    update();
    Q_EMIT lookChanged();
}

bool QrCodeView::isFinder(int x, int y) const
{
    constexpr int kFinder = 7;
    // Index of the first column or row of the far patterns: 14 for a code of 21 modules. The
    // bottom-right corner is left out, as a QR code has no finder there. Needs an encoded code,
    // which paint() checks first.
    const int far = m_code->size() - kFinder;
    return (x < kFinder && y < kFinder) || (x >= far && y < kFinder) || (x < kFinder && y >= far);
}

void QrCodeView::paint(QPainter *painter)
{
    if (!m_code)
        return;
    // Work in device pixels: a module is a whole number of them whenever the item is large
    // enough, and otherwise its edges still fall on pixel boundaries without gaps.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const qreal side = std::min(width(), height()) * ratio;
    const bool modulesWide = m_quietZone < 0;
    const qreal quiet = modulesWide ? 0 : std::round(m_quietZone * ratio);
    const int count = m_code->size() + (modulesWide ? 2 * kQuietZone : 0);
    // Kept at 1 or more, so a quiet zone wider than the item still gives a positive module size.
    const qreal room = std::max<qreal>(side - 2 * quiet, 1);
    // With side 200, ratio 1 and 21 modules plus the default zone, count is 29 and 200 / 29 is
    // floored to 6; the extent is 174 and the left margin 13.
    const qreal module = room >= count ? std::floor(room / count) : room / count;
    const qreal extent = module * count + 2 * quiet;
    const qreal left = std::round((width() * ratio - extent) / 2);
    const qreal top = std::round((height() * ratio - extent) / 2);
    const int skip = modulesWide ? kQuietZone : 0;
    // Neighbouring modules get their common edge from the same index, so it rounds to the same
    // pixel and leaves neither gap nor overlap.
    const auto edge = [module, quiet, skip](qreal origin, int index) {
        return std::round(origin + quiet + (index + skip) * module);
    };

    painter->save();
    painter->scale(1 / ratio, 1 / ratio);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRectF(left, top, extent, extent), Qt::white);
    for (int y = 0; y < m_code->size(); ++y) {
        const qreal y0 = edge(top, y);
        const qreal y1 = edge(top, y + 1);
        for (int x = 0; x < m_code->size(); ++x) {
            if (!m_code->isDark(x, y))
                continue;
            const qreal x0 = edge(left, x);
            const qreal x1 = edge(left, x + 1);
            painter->fillRect(QRectF(x0, y0, x1 - x0, y1 - y0), isFinder(x, y) ? m_finderColor : m_moduleColor);
        }
    }
    painter->restore();
}

} // namespace lanmere
