/*
 * Applies a proportional line height to a text document, again whenever its contents, the document
 * or the factor change.
 */
#include "features/chat/pages/chat_detail_page/text_line_height.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace lanmere {

void TextLineHeight::setDocument(QQuickTextDocument *document)
{
    if (document == m_document)
        return;
    // The former document must no longer trigger apply().
    disconnect(m_contents);
    m_document = document;
    if (document && document->textDocument())
        m_contents = connect(document->textDocument(), &QTextDocument::contentsChanged, this, &TextLineHeight::apply);
    apply();
    Q_EMIT changed();
}

void TextLineHeight::setFactor(qreal factor)
{
    if (qFuzzyCompare(factor, m_factor))
        return;
    m_factor = factor;
    apply();
    Q_EMIT changed();
}

void TextLineHeight::apply()
{
    QTextDocument *text = m_document ? m_document->textDocument() : nullptr;
    if (!text || m_applying)
        return;
    // Setting the format changes the contents again.
    m_applying = true;
    QTextBlockFormat format;
    // Proportional heights are percentages, so a factor of 1.5 becomes 150.
    format.setLineHeight(m_factor * 100.0, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(text);
    cursor.select(QTextCursor::Document);
    // Merging sets only the line height and keeps each block's other formatting.
    cursor.mergeBlockFormat(format);
    m_applying = false;
}

} // namespace lanmere
