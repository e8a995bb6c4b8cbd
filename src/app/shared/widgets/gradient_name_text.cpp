/*
 * Lays out a name as separate lines and paints them with one horizontal gradient. Setters for
 * text, font and limits emit layoutChanged, which runs relayout; the colour setters only cause a
 * repaint. relayout stores the lines and the implicit size, and paint draws those stored lines, so
 * whatever affects wrapping must go through relayout first.
 */
#include "gradient_name_text.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lanmere {

GradientNameText::GradientNameText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &GradientNameText::layoutChanged, this, &GradientNameText::relayout);
    connect(this, &GradientNameText::colorsChanged, this, [this] { update(); });
}

void GradientNameText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit layoutChanged();
}

void GradientNameText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    emit layoutChanged();
}

void GradientNameText::setStartColor(const QColor &colour)
{
    if (colour == m_startColor)
        return;
    m_startColor = colour;
    emit colorsChanged();
}

void GradientNameText::setEndColor(const QColor &colour)
{
    if (colour == m_endColor)
        return;
    m_endColor = colour;
    emit colorsChanged();
}

void GradientNameText::setMaximumLineCount(int count)
{
    // Negative counts become 0, the value for no limit.
    count = std::max(0, count);
    if (count == m_maximumLineCount)
        return;
    m_maximumLineCount = count;
    emit layoutChanged();
}

void GradientNameText::setElide(bool elide)
{
    if (elide == m_elide)
        return;
    m_elide = elide;
    emit layoutChanged();
}

QStringList GradientNameText::layoutLines(qreal width) const
{
    if (m_text.isEmpty())
        return {};
    QTextLayout layout(m_text, m_font);
    QTextOption option;
    option.setWrapMode(m_maximumLineCount == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList shown;
    int lastStart = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Remembers where the last line begins, so the text after it can be joined on. With a
        // limit of 2 and text for four lines, the loop stops at line two, and the rest runs from
        // there to the end of the text.
        lastStart = line.textStart();
        shown.append(m_text.mid(line.textStart(), line.textLength()));
        if (m_maximumLineCount > 0 && shown.size() == m_maximumLineCount)
            break;
    }
    layout.endLayout();
    // The last line shown takes the rest of the text, cut with an ellipsis where it overflows.
    const QString rest = m_text.mid(lastStart);
    const QFontMetricsF metrics(m_font);
    if (metrics.horizontalAdvance(rest) > width) {
        const QString cut = m_elide ? metrics.elidedText(rest, Qt::ElideRight, width) : rest;
        shown.last() = cut;
    }
    return shown;
}

void GradientNameText::relayout()
{
    const QFontMetricsF metrics(m_font);
    // Rounded up so that text laid out at its own implicit width still fits: an advance of 83.4
    // gives 84, and nothing is cut. It must be set before implicitWidth() is read below.
    setImplicitWidth(std::ceil(metrics.horizontalAdvance(m_text)));
    const QStringList lines = layoutLines(widthValid() ? width() : implicitWidth());
    // Empty text has no lines but still takes the height of one.
    setImplicitHeight(std::ceil(std::max<qsizetype>(1, lines.size()) * metrics.lineSpacing()));
    if (lines != m_lines) {
        m_lines = lines;
        emit linesChanged();
    }
    update();
}

void GradientNameText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Height has no effect on wrapping, so the height change that relayout itself may cause does
    // not start another one.
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void GradientNameText::paint(QPainter *painter)
{
    const QFontMetricsF metrics(m_font);
    qreal painted = 0;
    for (const QString &line : std::as_const(m_lines))
        painted = std::max(painted, metrics.horizontalAdvance(line));
    QLinearGradient gradient(0, 0, std::max<qreal>(1, std::min(painted, width())), 0);
    gradient.setColorAt(0, m_startColor);
    gradient.setColorAt(1, m_endColor);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(m_font);
    painter->setPen(QPen(QBrush(gradient), 1));
    // drawText takes the baseline, hence the ascent: with an ascent of 12 and a spacing of 16, the
    // lines sit at 12, 28 and 44.
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        painter->drawText(QPointF(0, metrics.ascent() + i * metrics.lineSpacing()), m_lines.at(i));
}

} // namespace lanmere
