/*
 * Packs the three strings as named properties of the page and returns createPageRoute's task as it
 * is, so the caller awaits the route itself, with nothing in between.
 */
#include "features/chat/pages/user_profile_page/report_page/report_page_opener.h"

#include "shared/widgets/page_transitions.h"

namespace lanmere {

QCoro::Task<QVariant> openReportPage(AppRouter &router, QString targetId, QString targetType, QString targetName)
{
    return createPageRoute(router, QStringLiteral("ReportPage"),
                           {{QStringLiteral("targetId"), std::move(targetId)},
                            {QStringLiteral("targetType"), std::move(targetType)},
                            {QStringLiteral("targetName"), std::move(targetName)}});
}

} // namespace lanmere
