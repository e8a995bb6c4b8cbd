/*
 * Works out one RelativeAge and tests it from the shortest limit up; an age of exactly seven days
 * already falls through to the clock text.
 */
#include "features/chat/pages/chat_page/chat_preview/last_seen_text.h"

#include "features/chat/providers/timeline_display.h"
#include "shared/utils/relative_age.h"

namespace lanmere {

QString formatLastSeen(const Timestamp &lastSeen, const Timestamp &now)
{
    const RelativeAge age = relativeAge(lastSeen, now);
    if (age.minutes < 1)
        return QStringLiteral("刚刚");
    if (age.days < 7)
        return spacedAgeText(age);
    return timeline_display::clockText(lastSeen);
}

} // namespace lanmere
