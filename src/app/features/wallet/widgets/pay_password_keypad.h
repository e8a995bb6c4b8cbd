#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "features/wallet/utils/secret_digits.h"

namespace lanmere {

// The digits behind PayPasswordInput. The view learns how many boxes are filled, never the
// digits: they stay here until the owner takes them. Each key gives a light haptic, also when
// it changes nothing; the sixth digit signals completed() at once, and again after a delete
// and a new sixth. A seventh digit is ignored.
class PayPasswordKeypad : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the pay-password dialog")
    Q_PROPERTY(int filledCount READ filledCount NOTIFY filledCountChanged)
    Q_PROPERTY(int length READ length CONSTANT)
public:
    explicit PayPasswordKeypad(QObject *parent = nullptr);

    int filledCount() const { return m_digits.size(); }
    static int length() { return SecretDigits::kLength; }

    // "0" … "9" or "delete".
    Q_INVOKABLE void press(const QString &key);

    // The digits in a text of the caller's (who overwrites it once used); the keypad is empty after.
    QString takeDigits();
    void clear();

Q_SIGNALS:
    void filledCountChanged();
    void completed();

private:
    SecretDigits m_digits;
};

} // namespace lanmere
