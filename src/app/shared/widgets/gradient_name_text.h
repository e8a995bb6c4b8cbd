#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// A display name whose letters show a left-to-right gradient across the text's painted
// width; wraps to at most `maximumLineCount` lines (0: no limit), the last one elided when
// the text goes on. Painted with QPainter, so it needs no shader effect.
class GradientNameText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY layoutChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY layoutChanged)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY colorsChanged)
    Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY layoutChanged)
    Q_PROPERTY(bool elide READ elide WRITE setElide NOTIFY layoutChanged)
    // The lines as shown at the current width.
    Q_PROPERTY(QStringList lines READ lines NOTIFY linesChanged)
public:
    explicit GradientNameText(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor startColor() const { return m_startColor; }
    void setStartColor(const QColor &colour);
    QColor endColor() const { return m_endColor; }
    void setEndColor(const QColor &colour);
    int maximumLineCount() const { return m_maximumLineCount; }
    void setMaximumLineCount(int count);
    bool elide() const { return m_elide; }
    void setElide(bool elide);
    QStringList lines() const { return m_lines; }

    void paint(QPainter *painter) override;

signals:
    void layoutChanged();
    void colorsChanged();
    void linesChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();
    QStringList layoutLines(qreal width) const;

    QString m_text;
    QFont m_font;
    QColor m_startColor = Qt::black;
    QColor m_endColor = Qt::black;
    int m_maximumLineCount = 0;
    bool m_elide = true;
    QStringList m_lines;
};

} // namespace lanmere
