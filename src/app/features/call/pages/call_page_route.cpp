/*
 * Finds the call page on the router's stack and brings it up by popping, pushing or replacing.
 * Opening goes by the route name of the top page, while the test for a page still being there goes
 * by entry id.
 */
#include "features/call/pages/call_page_route.h"

#include <algorithm>

#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"

namespace lanmere::call_page_route {

namespace {

QString topName(const AppRouter &router)
{
    // constLast needs a page, so an empty stack gives an empty name.
    return router.pages().isEmpty() ? QString() : router.pages().constLast().route.name;
}

} // namespace

void bringForward(AppRouter &router)
{
    while (topName(router) != kName && router.canPop())
        router.pop();
    // With "/call" below one other page, the loop pops that page and nothing is pushed.
    if (topName(router) != kName)
        startDetached(router.pushPage(kPage, {}, PageKind::IOSPage, kName));
}

void replaceTop(AppRouter &router)
{
    startDetached(router.replacePage(kPage, {}, PageKind::NoTransition, kName));
}

bool isOnStack(const AppRouter &router, std::optional<quint64> entry)
{
    if (!entry)
        return true;
    const QList<PageEntry> &pages = router.pages();
    return std::any_of(pages.cbegin(), pages.cend(), [&](const PageEntry &page) { return page.id == *entry; });
}

bool isShown(ProviderContainer *container, std::optional<quint64> entry)
{
    return container && isOnStack(*container->read(appRouterProvider), entry);
}

} // namespace lanmere::call_page_route
