/*
 * Loads the moments page on a test screen and reads back what it shows. The constructor waits for
 * startup, signs in and sets the empty routes, so that load() finds an answer for them. After
 * load() the test works through the view model, finds items by object name, or reads the router,
 * side panel and snack bars from the container.
 */
#pragma once

#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <boost/json/array.hpp>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/router/app_router.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "features/moments/moments_fixture.h"
#include "features/moments/pages/moments_page/moments_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"

namespace lanmere::testing {

inline const QString kMyCommentsPath = QStringLiteral("/api/v1/moment/my/comments");
inline const QString kReceivedLikesPath = QStringLiteral("/api/v1/moment/my/received-likes");
inline const QString kSettingsPath = QStringLiteral("/api/v1/app/settings");

// The moments square on a screen of its own, signed in as user "u1" unless told otherwise,
// with the moment routes of the fake backend answering empty until the test says more.
struct MomentsScreen
{
    ScreenFixture screen;
    MomentsViewModel *model = nullptr;

    explicit MomentsScreen(bool signedIn = true)
    {
        screen.waitForStartup();
        if (signedIn)
            signIn(screen.container, QStringLiteral("u1"));
        // Routes a test wants filled must be set again after this constructor and before load().
        screen.backend.setRoute("GET", kListPath, feedReply({}));
        screen.backend.setRoute("GET", kTopicsPath, FakeReply::envelope(0, "ok"));
        answerNotifications({}, {});
    }

    // The page as the shell or the router shows it, under the root view's dialog and bar hosts.
    bool load(bool isDesktop = true)
    {
        // The text is the same for both layouts; isDesktop comes in as a required property, and
        // the back button shows only when it is false.
        static const QByteArray qml = "import QtQuick\nimport Lanmere.Kit\nimport Lanmere.Moments\nItem {\n"
                                      "    required property bool isDesktop\n"
                                      "    MomentsPage { objectName: \"page\"; anchors.fill: parent;"
                                      " isDesktop: parent.isDesktop; showBack: !parent.isDesktop }\n"
                                      "    DialogLayer { anchors.fill: parent }\n"
                                      "    SnackBarLayer { anchors.fill: parent }\n}\n";
        if (!screen.loadQml(qml, {{QStringLiteral("isDesktop"), isDesktop}}))
            return false;
        // Null when the page did not come up, so check the result of load() before using model.
        model = screen.find<MomentsViewModel>(QStringLiteral("momentsViewModel"));
        screen.settle();
        return model != nullptr;
    }

    // Both routes are set on each call, so passing an empty list for one clears what it answered
    // before.
    void answerNotifications(boost::json::array comments, boost::json::array likes)
    {
        screen.backend.setRoute("GET", kMyCommentsPath, feedReply(std::move(comments)));
        screen.backend.setRoute("GET", kReceivedLikesPath, feedReply(std::move(likes)));
    }

    bool shows(const QString &objectName) const
    {
        QQuickItem *item = screen.find(objectName);
        // isVisible() also counts hidden parents. A missing item and a hidden one both give false.
        return item && item->isVisible();
    }

    QQuickItem *card(const QString &id) const { return screen.find(QStringLiteral("momentCard_") + id); }
    QString likesOf(const QString &id) const
    {
        // The search starts at the card because the label's name carries no moment id. The marker
        // text is returned both for a missing card and for a card without the label.
        QQuickItem *shown = card(id);
        QQuickItem *likes = shown ? shown->findChild<QQuickItem *>(QStringLiteral("momentLikes")) : nullptr;
        return likes ? likes->property("text").toString() : QStringLiteral("<no card>");
    }

    DesktopProfileRef panel() { return screen.container.read(desktopProfileProvider)->state(); }
    // The cast lets QCOMPARE take a plain int literal, as it wants the same type on both sides.
    int pages() { return int(screen.container.read(appRouterProvider)->pages().size()); }
    QStringList bars() { return barTexts(*screen.container.read(appSnackBarProvider)); }
    std::shared_ptr<MomentNotifier> moments() { return screen.container.read(momentProvider); }
};

} // namespace lanmere::testing
