#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The decisions of a coloured display name: the colour (or two-colour gradient) its
// nickname colour value picks from the name-colour table, and the membership tier whose
// chip follows the name.
class ColoredNameWidgetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nicknameColor READ nicknameColor WRITE setNicknameColor NOTIFY nicknameColorChanged)
    Q_PROPERTY(QString premiumType READ premiumType WRITE setPremiumType NOTIFY premiumTypeChanged)
    // Empty: the base colour; one colour: solid; two: a left-to-right gradient.
    Q_PROPERTY(QList<QColor> nameColors READ nameColors NOTIFY nicknameColorChanged)
    Q_PROPERTY(QString tier READ tier NOTIFY premiumTypeChanged)
public:
    using QObject::QObject;

    QString nicknameColor() const { return m_nicknameColor; }
    void setNicknameColor(const QString &value);
    QString premiumType() const { return m_premiumType; }
    void setPremiumType(const QString &value);
    QList<QColor> nameColors() const;
    QString tier() const;

signals:
    void nicknameColorChanged();
    void premiumTypeChanged();

private:
    QString m_nicknameColor;
    QString m_premiumType;
};

} // namespace lanmere
