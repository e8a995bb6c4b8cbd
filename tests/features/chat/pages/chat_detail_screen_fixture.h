#pragma once

#include <QQuickItem>
#include <QVariantMap>
#include <QtTest>

#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_provider.h"
#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

// The conversation page on screen for a signed-in "uuid-42", built by the root stack (a route)
// or by the shell's keyed content area (embedded), over a router that follows only the table.
struct ChatDetailScreenFixture
{
    ScreenFixture screen;
    std::shared_ptr<AppRouter> router;

    ChatDetailScreenFixture()
    {
        useTableOnlyRouter(screen.container, QStringLiteral("uuid-42"));
        router = screen.container.read(appRouterProvider);
        screen.waitForStartup(true);
        User user;
        user.id = QStringLiteral("1");
        user.uuid = QString::fromUtf8("uuid-") + QString::number(42);
        user.nickname = QStringLiteral("Ada");
        AuthState state;
        state.status = AuthStatus::Authenticated;
        state.user = user;
        state.token = QStringLiteral("token");
        screen.container.read(authServiceProvider)->setState(state);
    }

    // The root stack showing `location`; the page on top.
    QQuickItem *openRoute(const QString &location)
    {
        if (!screen.load(QStringLiteral("Lanmere.Kit"), QStringLiteral("RootStackView")))
            return nullptr;
        router->go(location);
        screen.settle();
        return qvariant_cast<QQuickItem *>(screen.page()->property("currentItem"));
    }

    // The shell's content area showing the conversation with these inputs.
    QQuickItem *openEmbedded(const QVariantMap &inputs)
    {
        const QString key = QStringLiteral("chat_") + inputs.value(QStringLiteral("chatId")).toString()
                            + QStringLiteral("_uuid-42");
        if (!screen.load(QStringLiteral("Lanmere.Home"), QStringLiteral("KeyedPage"), {{QStringLiteral("objectName"), QStringLiteral("chatContent")},
                                                       {QStringLiteral("key"), key},
                                                       {QStringLiteral("page"), QStringLiteral("ChatDetailPage")},
                                                       {QStringLiteral("inputs"), inputs}}))
            return nullptr;
        screen.settle();
        const QList<QQuickItem *> pages = screen.findAll(QStringLiteral("chatContentPage"));
        return pages.isEmpty() ? nullptr : qobject_cast<QQuickItem *>(pages.first()->property("item").value<QObject *>());
    }

    // The shell's content area with the root view's dialog layer over it, for pages that
    // open dialogs.
    QQuickItem *openEmbeddedWithDialogs(const QVariantMap &inputs)
    {
        static const QByteArray qml = R"(
import QtQuick
import Lanmere.Kit
import Lanmere.Home
Item {
    required property var inputs
    KeyedPage {
        id: content
        objectName: "chatContent"
        anchors.fill: parent
        key: "chat_" + parent.inputs.chatId + "_uuid-42"
        page: "ChatDetailPage"
        inputs: parent.inputs
    }
    DialogLayer { anchors.fill: parent; backdropSource: content }
}
)";
        if (!screen.loadQml(qml, {{QStringLiteral("inputs"), inputs}}))
            return nullptr;
        screen.settle();
        const QList<QQuickItem *> pages = screen.findAll(QStringLiteral("chatContentPage"));
        return pages.isEmpty() ? nullptr : qobject_cast<QQuickItem *>(pages.first()->property("item").value<QObject *>());
    }

    // The page's object once past its first frame, all settled; null when that never comes.
    ChatDetailPageState *shownState(QQuickItem *page)
    {
        ChatDetailPageState *state = stateOf(page);
        if (!state || !QTest::qWaitFor([&] {
                screen.settle();
                return !state->isAwaitingFirstFrame();
            }))
            return nullptr;
        screen.settle();
        return state;
    }

    static ChatDetailPageState *stateOf(QQuickItem *page)
    {
        return page ? page->findChild<ChatDetailPageState *>(QStringLiteral("chatDetailState")) : nullptr;
    }
};

} // namespace lanmere::testing
