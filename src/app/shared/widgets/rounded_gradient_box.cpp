/*
 * Paints a backdrop, a gradient and a border in that order, each over the one before. The setters
 * go through assign, which emits the shared signal only on a real change, and the constructor ties
 * that signal to a repaint. Colours from views are first turned into a typed list by
 * setColorValues.
 */
#include "rounded_gradient_box.h"

#include <QJSValue>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lanmere {

RoundedGradientBox::RoundedGradientBox(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &RoundedGradientBox::changed, this, [this] { update(); });
}

template<typename T>
void RoundedGradientBox::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

void RoundedGradientBox::setColors(const QList<QColor> &colors) { assign(m_colors, colors); }

void RoundedGradientBox::setColorValues(const QVariant &values)
{
    if (values.metaType() == QMetaType::fromType<QList<QColor>>()) {
        setColors(values.value<QList<QColor>>());
        return;
    }
    // A script array arrives wrapped in a QJSValue and has to be unpacked before it can be read as
    // a list.
    const QVariant list = values.metaType() == QMetaType::fromType<QJSValue>() ? values.value<QJSValue>().toVariant() : values;
    QList<QColor> colours;
    if (list.canConvert<QVariantList>()) {
        for (const QVariant &value : list.value<QVariantList>()) {
            const QColor colour = value.value<QColor>();
            // Entries that give no valid colour are dropped and the rest spread evenly: three
            // entries with one unreadable leave stops at 0 and 1. A value that is no list at all
            // clears the colours.
            if (colour.isValid())
                colours.append(colour);
        }
    }
    setColors(colours);
}

void RoundedGradientBox::setBackdrop(const QColor &colour) { assign(m_backdrop, colour); }
void RoundedGradientBox::setRadius(qreal radius) { assign(m_radius, radius); }
void RoundedGradientBox::setBorderColor(const QColor &colour) { assign(m_borderColor, colour); }
void RoundedGradientBox::setBorderWidth(qreal width) { assign(m_borderWidth, width); }
void RoundedGradientBox::setBandLeft(qreal left) { assign(m_bandLeft, left); }
void RoundedGradientBox::setBandWidth(qreal width) { assign(m_bandWidth, width); }

void RoundedGradientBox::paint(QPainter *painter)
{
    const QRectF box(0, 0, width(), height());
    // Corners may not exceed half of either side: a 40 by 20 box with radius 30 gets 10.
    const qreal radius = std::min({m_radius, box.width() / 2, box.height() / 2});
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter->setRenderHint(QPainter::Antialiasing);

    const bool band = m_bandWidth > 0;
    if (m_backdrop.alpha() > 0)
        painter->fillPath(shape, m_backdrop);
    if (!m_colors.isEmpty()) {
        QLinearGradient gradient(box.topLeft(), band ? box.bottomLeft() : box.bottomRight());
        // Three colours fall at 0, 0.5 and 1. A single one sits at 0, which avoids dividing by
        // zero and fills evenly.
        for (qsizetype i = 0; i < m_colors.size(); ++i)
            gradient.setColorAt(m_colors.size() > 1 ? qreal(i) / (m_colors.size() - 1) : 0, m_colors.at(i));
        QPainterPath filled = shape;
        if (band) {
            QPainterPath strip;
            strip.addRect(QRectF(m_bandLeft, 0, m_bandWidth, box.height()));
            // Intersecting with the rounded shape cuts the band at the corners without a clip on
            // the painter.
            filled = shape.intersected(strip);
        }
        painter->fillPath(filled, gradient);
    }
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        // Drawn inside the box, so the border never spills past it.
        const qreal inset = m_borderWidth / 2;
        QPainterPath outline;
        // A stroke is centred on its path, so border width 2 and radius 8 give an inset of 1 and
        // radius 7, and the outer edge follows the box's corners.
        outline.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), std::max<qreal>(0, radius - inset),
                               std::max<qreal>(0, radius - inset));
        painter->strokePath(outline, QPen(m_borderColor, m_borderWidth));
    }
}

} // namespace lanmere
