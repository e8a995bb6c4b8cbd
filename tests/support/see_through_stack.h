#pragma once

#include <QQuickItem>
#include <QSize>

#include <memory>

#include "core/router/app_router.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

// The root stack showing a page of the route table, for the see-through pages (viewers) a
// test opens over it; the router follows the table only.
struct SeeThroughStack
{
    explicit SeeThroughStack(QSize windowSize = QSize(800, 600)) : screen(windowSize)
    {
        useTableOnlyRouter(screen.container);
        router = screen.container.read(appRouterProvider);
    }

    bool load()
    {
        if (!screen.load(QStringLiteral("Lanmere.Kit"), QStringLiteral("RootStackView")))
            return false;
        router->go(QStringLiteral("/membership"));
        screen.settle();
        return true;
    }

    // The page on top of the stack.
    QQuickItem *top() const
    {
        return qvariant_cast<QQuickItem *>(screen.find(QStringLiteral("rootStack"))->property("currentItem"));
    }

    ScreenFixture screen;
    std::shared_ptr<AppRouter> router;
};

} // namespace lanmere::testing
