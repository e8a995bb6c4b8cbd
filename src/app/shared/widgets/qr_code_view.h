#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "shared/utils/qr_code.h"

namespace lanmere {

// The QR code of `text` on white, as large as fits, every module edge on a whole device pixel
// so the code stays crisp at any scale. The three finder patterns take `finderColor`, the other
// dark modules `moduleColor` (both black unless set); the quiet zone is `quietZone` logical
// pixels wide, or four modules while it is negative (the default).
// `valid` is false when the text cannot be encoded (empty or too long); nothing is drawn then.
class QrCodeView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY textChanged)
    // Modules per side, without the quiet zone; 0 when not valid.
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)
    Q_PROPERTY(QColor finderColor READ finderColor WRITE setFinderColor NOTIFY lookChanged)
    Q_PROPERTY(QColor moduleColor READ moduleColor WRITE setModuleColor NOTIFY lookChanged)
    Q_PROPERTY(qreal quietZone READ quietZone WRITE setQuietZone NOTIFY lookChanged)
public:
    static constexpr int kQuietZone = 4;

    explicit QrCodeView(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isValid() const { return m_code.has_value(); }
    int modules() const { return m_code ? m_code->size() : 0; }
    QColor finderColor() const { return m_finderColor; }
    void setFinderColor(const QColor &color);
    QColor moduleColor() const { return m_moduleColor; }
    void setModuleColor(const QColor &color);
    qreal quietZone() const { return m_quietZone; }
    void setQuietZone(qreal width);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void lookChanged();

private:
    // Whether the module at (x, y) belongs to one of the three finder patterns.
    bool isFinder(int x, int y) const;

    QString m_text;
    std::optional<QrCode> m_code;
    QColor m_finderColor = Qt::black;
    QColor m_moduleColor = Qt::black;
    qreal m_quietZone = -1;
};

} // namespace lanmere
