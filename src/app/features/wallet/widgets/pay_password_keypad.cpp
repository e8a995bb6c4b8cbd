/*
 * Collects the password digits in m_digits and signals how many there are; the owner moves them
 * out with takeDigits().
 */
#include "features/wallet/widgets/pay_password_keypad.h"

#include "core/platform/haptics.h"

namespace lanmere {

PayPasswordKeypad::PayPasswordKeypad(QObject *parent) : QObject(parent) {}

void PayPasswordKeypad::press(const QString &key)
{
    Haptics::system().lightImpact();
    if (key == QLatin1String("delete")) {
        if (m_digits.removeLast())
            Q_EMIT filledCountChanged();
        return;
    }
    if (key.size() != 1 || !m_digits.append(key.at(0)))
        return;
    // Sent before completed(), whose handler may take the digits; the view thus sees the full
    // count before the drop to zero.
    Q_EMIT filledCountChanged();
    if (m_digits.isFull())
        Q_EMIT completed();
}

QString PayPasswordKeypad::takeDigits()
{
    const bool had = !m_digits.isEmpty();
    QString digits = m_digits.take();
    if (had)
        Q_EMIT filledCountChanged();
    return digits;
}

void PayPasswordKeypad::clear()
{
    if (m_digits.isEmpty())
        return;
    m_digits.clear();
    Q_EMIT filledCountChanged();
}

} // namespace lanmere
