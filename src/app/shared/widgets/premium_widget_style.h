#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The look of the membership chip, card and tinted box for a tier or state text taken as
// given ("yearly" and "quarterly" are the premium ones; "warning" and "neutral" are themed
// states): colours, the animation periods, and border, shadow and sheen strengths. The
// animated values take the controller's v (0..1).
class PremiumWidgetStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString premiumType READ premiumType WRITE setPremiumType NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(bool premium READ premium NOTIFY changed)
    Q_PROPERTY(bool yearly READ yearly NOTIFY changed)
    Q_PROPERTY(bool themed READ themed NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor badgeFill READ badgeFill NOTIFY changed)
    Q_PROPERTY(int chipPeriod READ chipPeriod NOTIFY changed)
    Q_PROPERTY(int cardPeriod READ cardPeriod NOTIFY changed)
    Q_PROPERTY(QColor chipBorder READ chipBorder NOTIFY changed)
    Q_PROPERTY(qreal chipShadowBlur READ chipShadowBlur NOTIFY changed)
    Q_PROPERTY(qreal chipShadowSpread READ chipShadowSpread NOTIFY changed)
    Q_PROPERTY(qreal cardBorderOpacity READ cardBorderOpacity NOTIFY changed)
    Q_PROPERTY(qreal cardSecondShadowOpacity READ cardSecondShadowOpacity NOTIFY changed)
    Q_PROPERTY(qreal sheenWidth READ sheenWidth NOTIFY changed)
    Q_PROPERTY(qreal sheenTopOpacity READ sheenTopOpacity NOTIFY changed)
public:
    using QObject::QObject;

    QString premiumType() const { return m_premiumType; }
    void setPremiumType(const QString &premiumType);
    bool dark() const { return m_dark; }
    void setDark(bool dark);

    bool premium() const;
    bool yearly() const;
    bool themed() const;
    QColor accent() const;
    QColor badgeFill() const;
    // The tinted box's left-to-right gradient at a position (0..1) between its evenly spread stops.
    Q_INVOKABLE QColor inlineGradientAt(qreal position) const;

    // The card background's stops for the tier over a base colour, for callers of the card.
    Q_INVOKABLE QList<QColor> cardGradient(const QColor &base) const;

    // One way of the back-and-forth, in milliseconds.
    int chipPeriod() const { return yearly() ? 2400 : 1500; }
    int cardPeriod() const { return yearly() ? 3200 : 1900; }

    // Transparent when the chip is static.
    QColor chipBorder() const;
    Q_INVOKABLE QColor chipShadow(qreal v) const;
    qreal chipShadowBlur() const { return yearly() ? 12 : 10; }
    qreal chipShadowSpread() const { return yearly() ? 0.2 : 0; }

    // Opacities of the card's accent (its own accent colour may replace the tier's).
    qreal cardBorderOpacity() const;
    Q_INVOKABLE qreal cardShadowOpacity(qreal v) const;
    Q_INVOKABLE qreal cardShadowBlur(qreal v) const;
    // The yearly card's black under-shadow; 0 for the others.
    qreal cardSecondShadowOpacity() const;
    // The sheen's band over the card's width and its top white opacity.
    qreal sheenWidth() const { return yearly() ? 0.42 : 0.32; }
    qreal sheenTopOpacity() const { return yearly() ? 0.14 : 0.10; }

signals:
    void changed();

private:
    QString m_premiumType;
    bool m_dark = false;
};

} // namespace lanmere
