/*
 * Awaits the task that pushPage() returns and drops the page's result, so callers learn only that
 * it has ended.
 */
#include "features/chat/pages/emoji_store_page/emoji_store_page_opener.h"

#include <QVariantMap>

#include "core/router/app_router.h"

namespace lanmere {

QCoro::Task<> openEmojiStorePage(AppRouter &router, int initialTab)
{
    QCoro::Task<QVariant> shown
        = router.pushPage(QStringLiteral("EmojiStorePage"), {{QStringLiteral("initialTab"), initialTab}});
    co_await std::move(shown);
}

} // namespace lanmere
