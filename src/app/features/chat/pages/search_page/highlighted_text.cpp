/*
 * Joins four text pieces into one wrapped, possibly shortened layout and paints it. Setters that
 * change a value, and changes of width, go through relayout(), which renews the layout, the shown
 * text, the truncated flag and the implicit size together. paint() only draws the layout kept from
 * the last relayout().
 */
#include "features/chat/pages/search_page/highlighted_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextOption>

#include <limits>

namespace lanmere {

namespace {

constexpr QChar kEllipsis(0x2026);

} // namespace

HighlightedText::HighlightedText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // paint() uses m_layout without a null check, so a layout must exist from the start, even for
    // an empty text.
    relayout();
}

HighlightedText::~HighlightedText() = default;

void HighlightedText::setPiece(QString &piece, const QString &text)
{
    if (piece == text)
        return;
    piece = text;
    // Laid out before the signal, so a handler of piecesChanged already reads the new shownText
    // and truncated.
    relayout();
    Q_EMIT piecesChanged();
}

void HighlightedText::setColor(const QColor &color)
{
    // Colours are stored in the layout's format ranges, so a repaint alone would still show the
    // old one.
    setStyle(m_color, color);
}

void HighlightedText::setPrefixColor(const QColor &color)
{
    setStyle(m_prefixColor, color);
}

void HighlightedText::setMatchColor(const QColor &color)
{
    setStyle(m_matchColor, color);
}

void HighlightedText::setFont(const QFont &font)
{
    setStyle(m_font, font);
}

void HighlightedText::setMaximumLineCount(int count)
{
    setStyle(m_maximumLineCount, qMax(1, count));
}

void HighlightedText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // relayout() sets the implicit height, which may change the item's height; reacting to width
    // alone keeps that from starting another layout.
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

QList<QTextLayout::FormatRange> HighlightedText::formats(int length) const
{
    QTextCharFormat plain;
    plain.setForeground(m_color);
    QTextCharFormat sender;
    sender.setForeground(m_prefixColor);
    QTextCharFormat found;
    found.setForeground(m_matchColor);
    found.setFontWeight(QFont::DemiBold);

    QList<QTextLayout::FormatRange> ranges;
    int start = 0;
    const auto add = [&](qsizetype size, const QTextCharFormat &format) {
        // Clamped because the pieces can outrun a shortened text: with sizes 5, 3 and 4 and a
        // length of 10, the match covers only 8 and 9 and the rest gets no range.
        const int end = qMin(length, start + int(size));
        if (end > start)
            ranges.append({start, end - start, format});
        start = end;
    };
    add(m_prefix.size(), sender);
    add(m_before.size(), plain);
    add(m_match.size(), found);
    add(length - start, plain); // the rest and an ellipsis
    return ranges;
}

std::unique_ptr<QTextLayout> HighlightedText::layOut(const QString &text, qreal width, int maxLines, int *cut) const
{
    auto layout = std::make_unique<QTextLayout>(text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setFormats(formats(int(text.size())));
    layout->beginLayout();
    qreal y = 0;
    int lines = 0;
    int lastStart = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // A line beyond the limit exists, so the text does not fit. `cut` is written only here:
        // the caller's -1 survives when everything fits.
        if (lines == maxLines) {
            *cut = lastStart;
            break;
        }
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        lastStart = line.textStart();
        ++lines;
    }
    layout->endLayout();
    return layout;
}

void HighlightedText::relayout()
{
    QString text = m_prefix + m_before + m_match + m_after;
    // The layout breaks lines only at line separators.
    text.replace(u'\n', QChar::LineSeparator);
    // Until the item has a width, lines break at separators only; a width of 0 would wrap after
    // every character.
    const qreal width = this->width() > 0 ? this->width() : std::numeric_limits<qreal>::max() / 4;

    int cut = -1;
    m_layout = layOut(text, width, m_maximumLineCount, &cut);
    m_truncated = cut >= 0;
    if (m_truncated) {
        // The last line allowed keeps what fits before an ellipsis.
        QString rest = text.mid(cut);
        rest.truncate(rest.indexOf(QChar::LineSeparator) < 0 ? rest.size() : rest.indexOf(QChar::LineSeparator));
        const QFontMetricsF metrics(m_font);
        // The ellipsis is added before eliding, so it shows even when this line fits and the text
        // goes on after a line break.
        QString last = metrics.elidedText(rest + kEllipsis, Qt::ElideRight, width);
        if (!last.endsWith(kEllipsis))
            last += kEllipsis;
        text = text.left(cut) + last;
        int ignored = -1;
        m_layout = layOut(text, width, m_maximumLineCount, &ignored);
    }
    m_shownText = text;

    qreal height = 0;
    for (int i = 0; i < m_layout->lineCount(); ++i)
        height += m_layout->lineAt(i).height();
    setImplicitHeight(height);
    setImplicitWidth(QFontMetricsF(m_font).horizontalAdvance(text));
    Q_EMIT laidOut();
    update();
}

void HighlightedText::paint(QPainter *painter)
{
    painter->setPen(m_color);
    m_layout->draw(painter, QPointF(0, 0));
}

} // namespace lanmere
