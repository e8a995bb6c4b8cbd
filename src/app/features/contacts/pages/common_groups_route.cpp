/*
 * Packs the groups into plain variant maps and hands them to the page route as its inputs.
 */
#include "features/contacts/pages/common_groups_route.h"

#include "shared/widgets/page_transitions.h"

namespace lanmere {

QVariantList commonGroupsInput(const QList<CommonGroup> &groups)
{
    QVariantList input;
    input.reserve(groups.size());
    for (const CommonGroup &group : groups)
        input.append(group.toInput());
    return input;
}

QCoro::Task<QVariant> openCommonGroupsPage(AppRouter &router, QList<CommonGroup> groups, QString userName)
{
    // The conversion finishes before the route is created, so the inputs do not refer to `groups`.
    return createPageRoute(router, QStringLiteral("CommonGroupsPage"),
                           {{QStringLiteral("groups"), commonGroupsInput(groups)},
                            {QStringLiteral("userName"), std::move(userName)}});
}

} // namespace lanmere
