#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QTextLayout>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lanmere {

// A message text found by the search, drawn from plain pieces: a prefix (the sender), the
// text before the query, the query as the text has it, and the rest, each in its own colour;
// the query also semi-bold. Nothing is read as markup. Wraps to at most `maximumLineCount`
// lines and ends the last one with an ellipsis when the text goes on.
class HighlightedText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix NOTIFY piecesChanged)
    Q_PROPERTY(QString before READ before WRITE setBefore NOTIFY piecesChanged)
    Q_PROPERTY(QString match READ match WRITE setMatch NOTIFY piecesChanged)
    Q_PROPERTY(QString after READ after WRITE setAfter NOTIFY piecesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY stylesChanged)
    Q_PROPERTY(QColor prefixColor READ prefixColor WRITE setPrefixColor NOTIFY stylesChanged)
    Q_PROPERTY(QColor matchColor READ matchColor WRITE setMatchColor NOTIFY stylesChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY stylesChanged)
    Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY stylesChanged)
    // The whole text as drawn, ellipsis included; and whether it was cut.
    Q_PROPERTY(QString shownText READ shownText NOTIFY laidOut)
    Q_PROPERTY(bool truncated READ truncated NOTIFY laidOut)
public:
    explicit HighlightedText(QQuickItem *parent = nullptr);
    ~HighlightedText() override;

    QString prefix() const { return m_prefix; }
    void setPrefix(const QString &text) { setPiece(m_prefix, text); }
    QString before() const { return m_before; }
    void setBefore(const QString &text) { setPiece(m_before, text); }
    QString match() const { return m_match; }
    void setMatch(const QString &text) { setPiece(m_match, text); }
    QString after() const { return m_after; }
    void setAfter(const QString &text) { setPiece(m_after, text); }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor prefixColor() const { return m_prefixColor; }
    void setPrefixColor(const QColor &color);
    QColor matchColor() const { return m_matchColor; }
    void setMatchColor(const QColor &color);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    int maximumLineCount() const { return m_maximumLineCount; }
    void setMaximumLineCount(int count);
    QString shownText() const { return m_shownText; }
    bool truncated() const { return m_truncated; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void piecesChanged();
    void stylesChanged();
    void laidOut();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void setPiece(QString &piece, const QString &text);
    template<typename T>
    void setStyle(T &style, const T &value)
    {
        if (style == value)
            return;
        style = value;
        relayout();
        Q_EMIT stylesChanged();
    }
    void relayout();
    // Lays `text` out in lines of `width`, at most `maxLines`; `cut` becomes where the last
    // line allowed starts when the text needs more.
    std::unique_ptr<QTextLayout> layOut(const QString &text, qreal width, int maxLines, int *cut) const;
    QList<QTextLayout::FormatRange> formats(int length) const;

    QString m_prefix;
    QString m_before;
    QString m_match;
    QString m_after;
    QColor m_color;
    QColor m_prefixColor;
    QColor m_matchColor;
    QFont m_font;
    int m_maximumLineCount = 2;
    QString m_shownText;
    bool m_truncated = false;
    std::unique_ptr<QTextLayout> m_layout;
};

} // namespace lanmere
