/*
 * Draws a resource picture as a one-colour mask behind the chat and caches the result. The setters
 * only mark the cache stale and ask for a repaint; paint then renders again if needed, so changing
 * source and colour together costs one rendering.
 */
#include "features/chat/widgets/chat_background/chat_background_pattern.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>

namespace lanmere {

namespace {

// Only the module's own resources are read.
QString resourcePath(const QUrl &source)
{
    // The URL's path starts with "/", so "qrc:/a/b.svg" becomes ":/a/b.svg", the form Qt's file
    // classes read.
    return source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source.path() : QString();
}

} // namespace

ChatBackgroundPattern::ChatBackgroundPattern(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ChatBackgroundPattern::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    m_stale = true;
    update();
    Q_EMIT sourceChanged();
}

void ChatBackgroundPattern::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_stale = true;
    update();
    Q_EMIT colorChanged();
}

void ChatBackgroundPattern::paint(QPainter *painter)
{
    // Measured in device pixels to stay sharp: a 100x50 item at ratio 2 is rendered at 200x100.
    const QSize size = (QSizeF(width(), height()) * window()->effectiveDevicePixelRatio()).toSize();
    if (size.isEmpty())
        return;
    // A failed rendering is cached as a null image too, so it is not retried until the source,
    // colour or size changes.
    if (m_stale || size != m_cacheSize) {
        m_cache = render(m_source, size, m_color);
        m_cacheSize = size;
        m_stale = false;
    }
    if (!m_cache.isNull())
        painter->drawImage(QRectF(0, 0, width(), height()), m_cache);
}

QImage ChatBackgroundPattern::render(const QUrl &source, const QSize &size, const QColor &color)
{
    const QString path = resourcePath(source);
    if (path.isEmpty() || size.isEmpty())
        return {};
    QImageReader reader(path);
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.isEmpty())
        return {};
    // A square picture for a 200x100 area grows to 200x200; it is then drawn at y = -50, cutting
    // 50 pixels off the top and bottom.
    const QSize covering = natural.scaled(size, Qt::KeepAspectRatioByExpanding);
    // Has to be set before read(), so that a vector source is drawn at the final size and not
    // enlarged afterwards.
    reader.setScaledSize(covering);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawImage(QPoint((size.width() - covering.width()) / 2, (size.height() - covering.height()) / 2), picture);
    // Every drawn pixel takes the colour, keeping its coverage.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    painter.end();
    return result;
}

} // namespace lanmere
