/*
 * Chooses a date's form by comparing calendar fields in local time, not elapsed time.
 */
#include "features/chat/utils/conversation_date_text.h"

namespace lanmere::conversation_date {

QString text(Timestamp at, Timestamp now, ThisYear form)
{
    const CivilTime local = at.toLocal();
    const CivilTime today = now.toLocal();
    // An item from 23:59 on 31 December 2024, seen two minutes later, already reads "2024-12-31"
    // and not a clock time.
    if (local.year != today.year)
        return QString::asprintf("%04d-%02d-%02d", local.year, local.month, local.day);
    const QString clock = QString::asprintf("%02d:%02d", local.hour, local.minute);
    if (local.month == today.month && local.day == today.day)
        return clock;
    const QString day = QString::asprintf("%02d-%02d", local.month, local.day);
    return form == ThisYear::Day ? day : day + u' ' + clock;
}

} // namespace lanmere::conversation_date
