#pragma once

#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// A vertical gradient through any number of colours, evenly spread from the top to the bottom.
class ChatBackgroundGradient : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
public:
    explicit ChatBackgroundGradient(QQuickItem *parent = nullptr);

    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorsChanged();

private:
    QVariantList m_colors;
};

} // namespace lanmere
