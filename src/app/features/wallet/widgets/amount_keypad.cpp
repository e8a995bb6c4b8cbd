/*
 * Holds a typed amount apart from its caller's: open() seeds it, press() edits it through
 * applyKey(), and confirm() hands it back by signal.
 */
#include "features/wallet/widgets/amount_keypad.h"

#include "core/platform/haptics.h"
#include "features/wallet/utils/amount_entry.h"

namespace lanmere {

AmountKeypad::AmountKeypad(QString title, QObject *parent) : QObject(parent), m_title(std::move(title)) {}

void AmountKeypad::open(const QString &amount)
{
    if (m_entry != amount) {
        m_entry = amount;
        Q_EMIT entryChanged();
    }
    setOpened(true);
}

void AmountKeypad::press(const QString &key)
{
    if (!m_opened)
        return;
    Haptics::system().lightImpact();
    const QString next = amount_entry::applyKey(m_entry, key);
    // A key that leaves the entry as it was still gave its haptic, but sends no signal.
    if (next == m_entry)
        return;
    m_entry = next;
    Q_EMIT entryChanged();
}

void AmountKeypad::confirm()
{
    if (!m_opened)
        return;
    Haptics::system().lightImpact();
    // Closed before confirmed() goes out, so a handler sees opened() false and may reopen.
    setOpened(false);
    Q_EMIT confirmed(m_entry);
}

void AmountKeypad::cancel()
{
    setOpened(false);
}

void AmountKeypad::setOpened(bool opened)
{
    if (m_opened == opened)
        return;
    m_opened = opened;
    Q_EMIT openedChanged();
}

} // namespace lanmere
