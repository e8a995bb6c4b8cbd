#pragma once

#include <QColor>
#include <QString>

#include <memory>

class QTextDocument;

namespace lanmere {

// How a Markdown text from the server is styled: headings 24/20/18 px, paragraphs and
// list items 15 px at 1.6 line height, quotes 15 px italic in the muted colour, rules thin.
struct MarkdownStyle
{
    QColor text;
    QColor muted;
    QColor link;
    QColor rule; // drawn by the painter of the document (the palette's Dark role)
};

// A Markdown text from outside made into a document that is safe to show: raw HTML stays
// literal text, every image is replaced by its alt text (so nothing is ever loaded, from
// the network or from a local path the text names), and links keep only their colour.
// The document never loads a resource.
std::unique_ptr<QTextDocument> buildSafeMarkdown(const QString &markdown, const MarkdownStyle &style);

} // namespace lanmere
