#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// A vector pattern of the application's own resources drawn in one colour over the whole
// item, scaled to cover it and centred (its edges cut off as needed). The picture is drawn
// again only when the size, the source or the colour change.
class ChatBackgroundPattern : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit ChatBackgroundPattern(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

    // The source drawn at `size` (covering it) in `color`; null when it cannot be read.
    static QImage render(const QUrl &source, const QSize &size, const QColor &color);

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();

private:
    QUrl m_source;
    QColor m_color = Qt::white;
    QImage m_cache;
    QSize m_cacheSize;
    bool m_stale = true;
};

} // namespace lanmere
