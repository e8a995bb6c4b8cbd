#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "shared/utils/qr_code.h"

namespace lanmere {

// The QR code of `text`: black modules on white with a four-module quiet zone, as large as
// fits, every module edge on a whole device pixel so the code stays crisp at any scale.
// `valid` is false when the text cannot be encoded (empty or too long); nothing is drawn then.
class QrCodeView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY textChanged)
    // Modules per side, without the quiet zone; 0 when not valid.
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)
public:
    static constexpr int kQuietZone = 4;

    explicit QrCodeView(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isValid() const { return m_code.has_value(); }
    int modules() const { return m_code ? m_code->size() : 0; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
    std::optional<QrCode> m_code;
};

} // namespace lanmere
