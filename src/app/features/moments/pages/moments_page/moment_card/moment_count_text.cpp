/*
 * Tests the largest unit first, so 12345 becomes "1.2万" rather than "12.3k"; dividing by a double
 * keeps the decimal.
 */
#include "features/moments/pages/moments_page/moment_card/moment_count_text.h"

namespace lanmere {

QString formatMomentCount(int count)
{
    if (count < 1)
        return QString();
    if (count >= 10000)
        return QString::number(count / 10000.0, 'f', 1) + QStringLiteral("万");
    // Rounding can reach the next step: 9999 shows as "10.0k".
    if (count >= 1000)
        return QString::number(count / 1000.0, 'f', 1) + QStringLiteral("k");
    return QString::number(count);
}

} // namespace lanmere
