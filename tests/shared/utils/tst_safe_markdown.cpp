/*
 * Checks the text document that buildSafeMarkdown() makes from Markdown: each kind of block gets
 * its font and colour, while images, links and HTML are reduced to text that loads and opens
 * nothing. Each test builds a document with kStyle and inspects its plain text or walks its blocks
 * and fragments. The helpers find a block by its opening text and read the format of its first
 * fragment.
 */
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

#include "shared/utils/safe_markdown.h"

using namespace lanmere;

namespace {

// Text, muted and link colours all differ, so comparing a colour shows which of them was applied.
const MarkdownStyle kStyle{QColor(0xFF000000), QColor(0xFF666666), QColor(0xFF6366F1), QColor(0x1F000000)};

// The block whose text starts with `start`.
QTextBlock blockStarting(const QTextDocument &document, const QString &start)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(start))
            return block;
    }
    // No match gives an invalid block, so callers check isValid() before reading its format.
    return {};
}

QTextCharFormat formatOf(const QTextBlock &block)
{
    // Reads the text's own format, which can differ from the block's. The block must hold some
    // text, since an empty one has no fragment.
    return block.begin().fragment().charFormat();
}

} // namespace

class TestSafeMarkdown : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blocksTakeTheirStyles_data();
    void blocksTakeTheirStyles();
    void imagesBecomeTheirAltTextAndNothingIsLoaded();
    void linksKeepTheirColourAndLoseTheirTarget();
    void htmlStaysText();
};

// The start column leaves out markers such as "#" or ">", which are no longer part of the block's
// text.
void TestSafeMarkdown::blocksTakeTheirStyles_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("h1") << "# 标题一" << "标题一" << 24 << int(QFont::Bold) << false << kStyle.text;
    QTest::newRow("h2") << "## 标题二" << "标题二" << 20 << int(QFont::Bold) << false << kStyle.text;
    QTest::newRow("h3") << "### 标题三" << "标题三" << 18 << int(QFont::DemiBold) << false << kStyle.text;
    // Levels below three have no size of their own and share the one for h3.
    QTest::newRow("h4 as h3") << "#### 标题四" << "标题四" << 18 << int(QFont::DemiBold) << false << kStyle.text;
    QTest::newRow("paragraph") << "正文段落" << "正文段落" << 15 << int(QFont::Normal) << false << kStyle.text;
    QTest::newRow("list item") << "- 条目" << "条目" << 15 << int(QFont::Normal) << false << kStyle.text;
    QTest::newRow("quote") << "> 引用" << "引用" << 15 << int(QFont::Normal) << true << kStyle.muted;
}

void TestSafeMarkdown::blocksTakeTheirStyles()
{
    QFETCH(QString, markdown);
    QFETCH(QString, start);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);

    // Each row gets a rule and a closing paragraph added. The blank line before the dashes
    // matters: directly under a paragraph they would turn it into a heading.
    const auto document = buildSafeMarkdown(markdown + QStringLiteral("\n\n---\n\n尾"), kStyle);
    const QTextBlock block = blockStarting(*document, start);
    QVERIFY(block.isValid());
    const QFont font = formatOf(block).font();
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.weight(), QFont::Weight(weight));
    QCOMPARE(font.italic(), italic);
    QCOMPARE(formatOf(block).foreground().color(), colour);
    // Only paragraphs and quotes are held to this line height; headings and list items are left
    // out.
    if (block.blockFormat().headingLevel() == 0 && !block.textList()) {
        QCOMPARE(block.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        QCOMPARE(block.blockFormat().lineHeight(), 160.0);
    }
    if (start == QLatin1String("条目")) {
        QVERIFY(block.textList());
        // A list marker is drawn with the block's character format, not the text's, so its size
        // has to be set separately.
        QCOMPARE(block.charFormat().font().pixelSize(), 15); // the bullet
    }
    // The rule stays a rule block.
    bool rule = false;
    // The property's presence marks a rule, whatever its width. Every block is searched because a
    // rule has no text to find it by.
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        rule = rule || b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    QVERIFY(rule);
}

void TestSafeMarkdown::imagesBecomeTheirAltTextAndNothingIsLoaded()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString local = folder.filePath(QStringLiteral("secret.png"));
    // A real, readable picture, so that it stays out because of the builder and not because
    // loading failed.
    QImage(4, 4, QImage::Format_ARGB32).save(local);
    const QString markdown = QStringLiteral("前 ![远程图](http://127.0.0.1:9/x.png) 中 ![本地图](%1) 后 ![](file:///etc/hostname)")
                                 .arg(QUrl::fromLocalFile(local).toString());
    const auto document = buildSafeMarkdown(markdown, kStyle);
    // The third image has no alt text and leaves nothing, only the space before it.
    QCOMPARE(document->toPlainText(), QStringLiteral("前 远程图 中 本地图 后 "));
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Goes through every fragment, as an image format could remain without showing in the
        // plain text.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QVERIFY(!it.fragment().charFormat().isImageFormat());
    }
    // Even asked directly, the document gives no resource.
    QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(local)).isValid());
}

void TestSafeMarkdown::linksKeepTheirColourAndLoseTheirTarget()
{
    const auto document = buildSafeMarkdown(QStringLiteral("见 [条款](https://example.com/t) 与 <https://x.org>"), kStyle);
    // A named link shows its label, a bare one its address, both as ordinary text.
    QCOMPARE(document->toPlainText(), QStringLiteral("见 条款 与 https://x.org"));
    int links = 0;
    for (auto it = document->begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        QVERIFY(!format.isAnchor());
        QVERIFY(format.anchorHref().isEmpty());
        // Fragments are recognised as links by colour alone, since the anchor is gone.
        if (format.foreground().color() == kStyle.link) {
            QVERIFY(format.fontUnderline());
            ++links;
        }
    }
    // One fragment for each link; without this count the loop would also pass if no link was
    // coloured at all.
    QCOMPARE(links, 2);
}

void TestSafeMarkdown::htmlStaysText()
{
    // Covers tags within a paragraph as well as a <div> that opens a block of its own, which
    // Markdown treats as two different kinds of HTML.
    const auto document
        = buildSafeMarkdown(QStringLiteral("<img src=\"http://127.0.0.1:9/a.png\"> <a href=\"x\">点</a>\n\n<div>块</div>"),
                            kStyle);
    const QString text = document->toPlainText();
    // Had the tag been read as HTML, it would be missing from the plain text.
    QVERIFY2(text.contains(QStringLiteral("<img src=\"http://127.0.0.1:9/a.png\">")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("<a href=\"x\">点</a>")));
    QVERIFY(text.contains(QStringLiteral("<div>块</div>")));
}

// Text documents work with fonts, which need a GUI application.
QTEST_MAIN(TestSafeMarkdown)
#include "tst_safe_markdown.moc"
