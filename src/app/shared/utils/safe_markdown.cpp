#include "safe_markdown.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <vector>

namespace lanmere {

namespace {

// Refuses every resource: a document built from outside text never reads a file or the
// network, whatever name a fragment carries.
class InertDocument final : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

struct ImageAt
{
    int position;
    QString altText;
    QTextCharFormat format;
};

void replaceImages(QTextDocument &document)
{
    std::vector<ImageAt> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat())
                continue;
            QTextCharFormat plain = format;
            plain.setObjectType(QTextFormat::NoObject);
            plain.clearProperty(QTextFormat::ImageName);
            plain.clearProperty(QTextFormat::ImageAltText);
            plain.clearProperty(QTextFormat::ImageTitle);
            plain.clearProperty(QTextFormat::ImageWidth);
            plain.clearProperty(QTextFormat::ImageHeight);
            // An image is one object character per fragment character.
            for (int i = 0; i < fragment.length(); ++i)
                images.push_back({fragment.position() + i, format.stringProperty(QTextFormat::ImageAltText), plain});
        }
    }
    QTextCursor cursor(&document);
    for (auto it = images.rbegin(); it != images.rend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + 1, QTextCursor::KeepAnchor);
        cursor.insertText(it->altText, it->format);
    }
}

// The look of one run of text: its block's size and weight, muted and italic in quotes, the
// link colour (and no target) for links.
QTextCharFormat styled(QTextCharFormat format, const QTextBlockFormat &block, const MarkdownStyle &style)
{
    // The importer scales headings relatively; the sizes here are absolute.
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    format.clearProperty(QTextFormat::FontPointSize);
    switch (block.headingLevel()) {
    case 0:
        format.setProperty(QTextFormat::FontPixelSize, 15);
        break;
    case 1:
        format.setProperty(QTextFormat::FontPixelSize, 24);
        format.setFontWeight(QFont::Bold);
        break;
    case 2:
        format.setProperty(QTextFormat::FontPixelSize, 20);
        format.setFontWeight(QFont::Bold);
        break;
    default:
        format.setProperty(QTextFormat::FontPixelSize, 18);
        format.setFontWeight(QFont::DemiBold);
        break;
    }
    const bool quote = block.intProperty(QTextFormat::BlockQuoteLevel) > 0;
    format.setForeground(quote ? style.muted : style.text);
    if (quote)
        format.setFontItalic(true);
    if (format.isAnchor() || format.hasProperty(QTextFormat::AnchorHref)) {
        format.setAnchor(false);
        format.clearProperty(QTextFormat::AnchorHref);
        format.clearProperty(QTextFormat::AnchorName);
        format.setForeground(style.link);
        format.setFontUnderline(true);
    }
    return format;
}

void styleBlocks(QTextDocument &document, const MarkdownStyle &style)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat blockFormat = block.blockFormat();
        struct Run
        {
            int position;
            int length;
            QTextCharFormat format;
        };
        std::vector<Run> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            runs.push_back({fragment.position(), fragment.length(), styled(fragment.charFormat(), blockFormat, style)});
        }
        for (const Run &run : runs) {
            cursor.setPosition(run.position);
            cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(run.format);
        }
        // The list bullet and an empty block take the block's own character format.
        cursor.setPosition(block.position());
        cursor.setBlockCharFormat(styled(block.charFormat(), blockFormat, style));

        QTextBlockFormat layout;
        // A list bullet is drawn at the top of its line, so list items keep the plain line
        // height to stay on the bullet's baseline; they are spaced by margins instead.
        if (block.textList()) {
            layout.setTopMargin(3);
            layout.setBottomMargin(3);
        } else if (blockFormat.headingLevel() == 0) {
            layout.setLineHeight(160, QTextBlockFormat::ProportionalHeight);
        } else {
            layout.setTopMargin(12);
            layout.setBottomMargin(6);
        }
        cursor.mergeBlockFormat(layout);
    }
}

} // namespace

std::unique_ptr<QTextDocument> buildSafeMarkdown(const QString &markdown, const MarkdownStyle &style)
{
    auto document = std::make_unique<InertDocument>();
    document->setDocumentMargin(0);
    document->setMarkdown(markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                                    | QTextDocument::MarkdownNoHTML));
    replaceImages(*document);
    styleBlocks(*document, style);
    return document;
}

} // namespace lanmere
