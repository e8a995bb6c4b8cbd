/*
 * Forwards to the router's pushPage with the page kind fixed, and returns its task unchanged.
 */
#include "shared/widgets/page_transitions.h"

#include "core/router/app_router.h"

namespace lanmere {

QCoro::Task<QVariant> createPageRoute(AppRouter &router, QString page, QVariantMap inputs)
{
    return router.pushPage(std::move(page), std::move(inputs), PageKind::IOSPage);
}

} // namespace lanmere
