#include "features/chat/pages/chat_page/chat_preview/last_seen_text.h"

#include <chrono>

#include "features/chat/providers/timeline_display.h"

namespace lanmere {

QString formatLastSeen(const Timestamp &lastSeen, const Timestamp &now)
{
    using namespace std::chrono;
    const microseconds elapsed = now - lastSeen;
    if (elapsed < minutes(1))
        return QStringLiteral("刚刚");
    if (elapsed < hours(1))
        return QString::number(duration_cast<minutes>(elapsed).count()) + QStringLiteral(" 分钟前");
    if (elapsed < hours(24))
        return QString::number(duration_cast<hours>(elapsed).count()) + QStringLiteral(" 小时前");
    if (elapsed < days(7))
        return QString::number(duration_cast<days>(elapsed).count()) + QStringLiteral(" 天前");
    return timeline_display::clockText(lastSeen);
}

} // namespace lanmere
