/*
 * Works out the entry text after one keypad press from its two arguments alone, so each result can
 * be passed back in with the next key.
 */
#include "features/wallet/utils/amount_entry.h"

namespace lanmere::amount_entry {

QString applyKey(const QString &entry, const QString &key)
{
    if (key == QLatin1String(kDelete))
        return entry.isEmpty() ? entry : entry.chopped(1);
    if (key == QLatin1String(kPoint)) {
        if (entry.contains(u'.'))
            return entry;
        return entry.isEmpty() ? QStringLiteral("0.") : entry + u'.';
    }
    if (key.size() != 1 || key.at(0) < u'0' || key.at(0) > u'9')
        return entry;
    const qsizetype point = entry.indexOf(u'.');
    // "12.5" has its point at 2, so 4 - 2 - 1 = 1 decimal and one more digit fits; "12.50" is
    // full.
    if (point >= 0)
        return entry.size() - point - 1 >= kMaxDecimals ? entry : entry + key;
    return entry.size() < kMaxWholeDigits ? entry + key : entry;
}

} // namespace lanmere::amount_entry
