/*
 * Turns Markdown and four colours into a text document and paints it. A changed text or colour
 * runs rebuild(), which replaces the document and lays it out, while a changed width only needs
 * relayout(). The laid-out height goes back to QML as the implicit height, and layoutChanged makes
 * bindings read shownText again.
 */
#include "markdown_view.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include "shared/utils/safe_markdown.h"

namespace lanmere {

MarkdownView::MarkdownView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    // The document must exist from here on, since shownText(), relayout() and paint() use it
    // unchecked.
    rebuild();
}

MarkdownView::~MarkdownView() = default;

void MarkdownView::setMarkdown(const QString &markdown)
{
    if (markdown == m_markdown)
        return;
    m_markdown = markdown;
    rebuild();
    Q_EMIT markdownChanged();
}

void MarkdownView::setStyleColor(QColor &field, const QColor &color)
{
    if (field == color)
        return;
    field = color;
    rebuild();
    Q_EMIT styleChanged();
}

void MarkdownView::setTextColor(const QColor &color)
{
    setStyleColor(m_textColor, color);
}

void MarkdownView::setMutedColor(const QColor &color)
{
    setStyleColor(m_mutedColor, color);
}

void MarkdownView::setLinkColor(const QColor &color)
{
    setStyleColor(m_linkColor, color);
}

void MarkdownView::setRuleColor(const QColor &color)
{
    setStyleColor(m_ruleColor, color);
}

QString MarkdownView::shownText() const
{
    return m_document->toPlainText();
}

void MarkdownView::rebuild()
{
    m_document = buildSafeMarkdown(m_markdown, {m_textColor, m_mutedColor, m_linkColor, m_ruleColor});
    relayout();
}

void MarkdownView::relayout()
{
    // A width of -1 means no wrapping limit, for an item that has no width yet.
    m_document->setTextWidth(width() > 0 ? width() : -1);
    setImplicitHeight(m_document->size().height());
    update();
    Q_EMIT layoutChanged();
}

void MarkdownView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A height change needs no new layout, and may itself come from the implicit height set in
    // relayout().
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void MarkdownView::paint(QPainter *painter)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, m_textColor);
    context.palette.setColor(QPalette::Dark, m_ruleColor);
    context.clip = boundingRect();
    m_document->documentLayout()->draw(painter, context);
}

} // namespace lanmere
