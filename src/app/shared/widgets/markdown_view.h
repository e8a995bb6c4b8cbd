#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QTextDocument;

namespace lanmere {

// Markdown from outside, painted read-only: no images, links without action or hand cursor,
// no selection (see buildSafeMarkdown). Its height follows its width; put it in a Flickable
// to scroll.
class MarkdownView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY styleChanged)
    Q_PROPERTY(QColor mutedColor READ mutedColor WRITE setMutedColor NOTIFY styleChanged)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY styleChanged)
    Q_PROPERTY(QColor ruleColor READ ruleColor WRITE setRuleColor NOTIFY styleChanged)
    // The plain text shown, for tests and accessibility.
    Q_PROPERTY(QString shownText READ shownText NOTIFY layoutChanged)
public:
    explicit MarkdownView(QQuickItem *parent = nullptr);
    ~MarkdownView() override;

    QString markdown() const { return m_markdown; }
    void setMarkdown(const QString &markdown);
    QColor textColor() const { return m_textColor; }
    QColor mutedColor() const { return m_mutedColor; }
    QColor linkColor() const { return m_linkColor; }
    QColor ruleColor() const { return m_ruleColor; }
    void setTextColor(const QColor &color);
    void setMutedColor(const QColor &color);
    void setLinkColor(const QColor &color);
    void setRuleColor(const QColor &color);
    QString shownText() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void markdownChanged();
    void styleChanged();
    void layoutChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void rebuild();
    void relayout();
    void setStyleColor(QColor &field, const QColor &color);

    QString m_markdown;
    QColor m_textColor;
    QColor m_mutedColor;
    QColor m_linkColor;
    QColor m_ruleColor;
    std::unique_ptr<QTextDocument> m_document;
};

} // namespace lanmere
