/*
 * Puts the chat list page on a test screen and feeds it state directly, without scripting replies
 * for the list or the login. The constructor waits for startup and signs in, load() creates the
 * page and finds its view model, and setChats() replaces the sections shown. Rows are then read
 * through the view model and texts through the items' object names.
 */
#pragma once

#include <QtTest>

#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_providers.h"
#include "features/chat/pages/chat_page/chat_page_view_model.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/folder_provider.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"

namespace lanmere::testing {

// The chat list screen against scripted state: a settled session (signed in unless told
// otherwise), the chat list and folder state set by the test, the shell's selection providers.
struct ChatPageFixture
{
    ScreenFixture screen;
    // Null until load() finds it; rowIds() dereferences it, so it needs a successful load first.
    ChatPageViewModel *viewModel = nullptr;

    // The grabs' rows: each theme, with chats and without.
    static void addGrabRows()
    {
        // The values streamed into each row below must follow the order of these columns.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("empty");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("empty light") << false << true;
        QTest::newRow("empty dark") << true << true;
    }

    explicit ChatPageFixture(bool signedIn = true, QSize size = QSize(360, 640)) : screen(size)
    {
        // Startup is waited out before the session is set, so that it cannot settle over the state
        // written by signIn().
        screen.waitForStartup(true);
        if (signedIn)
            signIn();
    }

    void signIn(const QString &uuid = QStringLiteral("uuid-42"))
    {
        User user;
        user.id = heapText("1");
        user.uuid = heapText(uuid.toUtf8().constData());
        user.nickname = heapText("Ada");
        AuthState state;
        state.status = AuthStatus::Authenticated;
        state.user = user;
        state.token = heapText("token");
        screen.container.read(authServiceProvider)->setState(state);
    }

    bool load(bool embedded)
    {
        // On failure `viewModel` keeps its earlier value, so check the result before using it.
        if (!screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("ChatPage"), {{QStringLiteral("embedded"), embedded}}))
            return false;
        viewModel = screen.find<ChatPageViewModel>(QStringLiteral("chatPageViewModel"));
        screen.settle();
        return viewModel != nullptr;
    }

    std::shared_ptr<ChatListNotifier> list() { return screen.container.read(chatListProvider); }

    void setChats(QList<ChatItem> pinned, QList<ChatItem> regular, QMap<QString, QString> typing = {})
    {
        // Starts from a copy of the current state, so fields not set below keep their values.
        // Typing is replaced too: a call without `typing` clears it.
        ChatListState state = list()->state();
        state.pinnedChats = std::move(pinned);
        state.regularChats = std::move(regular);
        state.typingByChat = std::move(typing);
        state.isInitialized = true;
        list()->setState(state);
        screen.settle();
    }

    static ChatItem chat(const char *id, ChatItemType type = ChatItemType::Private, std::int64_t unread = 0)
    {
        ChatItem item;
        item.id = heapText(id);
        item.name = heapText("Chat ") + item.id;
        item.type = type;
        item.unreadCount = unread;
        return item;
    }

    QStringList rowIds() const
    {
        QStringList ids;
        const QAbstractItemModel *model = viewModel->chats();
        // Looks the role number up by its name. An unknown name would give 0, which is
        // Qt::DisplayRole, and not an error.
        for (int row = 0; row < model->rowCount(); ++row)
            ids.append(model->index(row, 0).data(model->roleNames().key("chatId")).toString());
        return ids;
    }

    QString text(const QString &objectName) const
    {
        QQuickItem *item = screen.find(objectName);
        // The marker tells an absent item from one whose text is empty.
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
};

} // namespace lanmere::testing
