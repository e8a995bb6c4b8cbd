#pragma once

#include <QMap>
#include <QQuickItem>

#include <boost/json.hpp>

#include "core/router/app_router.h"
#include "features/chat/pages/media_list_page/media_list_view_model.h"
#include "features/chat/widgets/fake_media_players.h"
#include "shared/utils/snackbar_utils.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

inline const QString kMediaPath = QStringLiteral("/api/v1/message/media");

// One shared item as the server lists it; `content` as JSON text.
inline boost::json::value mediaItem(const QString &id, std::int64_t type, const char *content,
                                    const char *sender = "Amy", const char *createdAt = "2026-03-01T07:05:00")
{
    boost::json::object item{{"id", id.toStdString()}, {"type", type}, {"created_at", createdAt},
                             {"content", boost::json::parse(content)}};
    if (sender)
        item["sender_name"] = sender;
    return item;
}

// `count` items of one page, ids "<page>-<i>", each with this content.
inline boost::json::array mediaItems(int page, int count, std::int64_t type, const char *content)
{
    boost::json::array items;
    for (int i = 0; i < count; ++i)
        items.push_back(mediaItem(QStringLiteral("%1-%2").arg(page).arg(i), type, content));
    return items;
}

inline FakeReply mediaPage(boost::json::array items, std::int64_t total)
{
    return FakeReply::envelope(0, "ok", boost::json::object{{"list", std::move(items)}, {"total", total}, {"limit", 20}});
}

// The media browser of the conversation "c/1" over a router that follows the table only, its
// pages served by page number (a page not scripted answers an empty list of total 0), with
// fake players and shown bars.
struct MediaScreen
{
    ScreenFixture screen{QSize(420, 720)};
    FakeMediaPlayers players{screen.container};
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppRouter> router;
    QMap<int, FakeReply> pages;

    MediaScreen()
    {
        useTableOnlyRouter(screen.container);
        router = screen.container.read(appRouterProvider);
        router->go(QStringLiteral("/membership"));
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        screen.backend.setRoute("GET", kMediaPath, [this](const RecordedRequest &request) {
            return pages.value(request.queryValue(QStringLiteral("page")).toInt(), mediaPage({}, 0));
        });
    }
    ~MediaScreen() { bars->removeHost(); }

    bool open(const QString &type, const QString &title = QStringLiteral("照片和视频"))
    {
        if (!screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("MediaListPage"),
                         {{QStringLiteral("chatId"), QStringLiteral("c/1")},
                          {QStringLiteral("title"), title},
                          {QStringLiteral("type"), type}}))
            return false;
        settle();
        return true;
    }

    // Settles with the views laid out as a drawn frame lays them out, again until the layout
    // asks for nothing more.
    void settle()
    {
        for (int frame = 0; frame < 4; ++frame) {
            screen.settle();
            screen.window().grabWindow();
        }
        screen.settle();
    }
    void advance(std::chrono::milliseconds time)
    {
        screen.clock.advance(time);
        settle();
    }

    MediaListViewModel *model() const { return screen.page()->findChild<MediaListViewModel *>(); }
    // The grid or the rows, whichever the page shows.
    QQuickItem *view() const
    {
        QQuickItem *grid = screen.find(QStringLiteral("mediaGrid"));
        return grid ? grid : screen.find(QStringLiteral("mediaRows"));
    }
    QStringList keys() const
    {
        QStringList keys;
        for (const MediaListRow &row : model()->pages().items())
            keys.append(row.key);
        return keys;
    }
    // The pages asked for, in order.
    QList<int> asked() const
    {
        QList<int> numbers;
        for (const RecordedRequest &request : screen.backend.requestsTo(kMediaPath))
            numbers.append(request.queryValue(QStringLiteral("page")).toInt());
        return numbers;
    }
    bool moreShown() const
    {
        QQuickItem *more = screen.find(QStringLiteral("mediaListMore"));
        return more && more->isVisible() && more->height() > 0;
    }
    // Scrolls the view to `distance` px before its end (margins counted), then settles.
    void scrollToEnd(double distance)
    {
        QQuickItem *list = view();
        const double top = list->property("originY").toDouble() - list->property("topMargin").toDouble();
        const double extent = list->property("contentHeight").toDouble() + list->property("topMargin").toDouble()
                              + list->property("bottomMargin").toDouble();
        const double target = top + extent - list->height() - distance;
        // A step from one pixel further away first, so the view moves even when it stood there.
        list->setProperty("contentY", target - 1);
        list->setProperty("contentY", target);
        settle();
    }
    QString bar() const { return bars->state().isEmpty() ? QString() : bars->state().constFirst().message; }
};

} // namespace lanmere::testing
