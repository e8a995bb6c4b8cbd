#pragma once

#include <QMap>
#include <QPointer>
#include <QSet>

#include <memory>
#include <optional>

#include "core/state/diff_list_model.h"
#include "core/utils/timestamp.h"
#include "features/chat/providers/chat_provider.h"

namespace lanmere {

class ChatListNotifier;
class ChatTimeLabelTicker;
class FolderNotifier;

// The chat list's rows for a list view, pinned ones first, moved by differences. A burst of
// changes within one event-loop pass (a reconnect's refresh and the pushed messages after
// it) reaches the view as one update of the last state. Given the folder tabs, it shows the
// selected folder's chats (all chats while the selection lies outside the folders).
//
// Beside the row's own values it carries what the screen decides about a row (official, open
// in the content area, ticked in edit mode, somebody typing); a change of one of those signals
// only that role, and only for the rows it touches. Relative time labels follow the clock: at
// the moment one would read differently, that row's time roles change.
class ChatListModel : public DiffListModel<ChatItem>
{
public:
    explicit ChatListModel(ChatListNotifier &notifier, FolderNotifier *folders = nullptr, QObject *parent = nullptr);
    ~ChatListModel() override;

    // What a row draws, computed here so the view only lays it out.
    static QList<Role> rowRoles();

    // Private chats are official by their peer's uuid, groups and channels by their id.
    void setOfficial(QSet<QString> officialUsers, QSet<QString> officialRooms);
    void setSelectedChatId(std::optional<QString> chatId);
    void setCheckedIds(QSet<QString> chatIds);

    // The list the model moves to now: the selected folder's chats, pinned first.
    QList<ChatItem> shownChats() const;

protected:
    void applyScheduled() override;

private:
    struct Context;
    ChatListModel(ChatListNotifier &notifier, FolderNotifier *folders, std::shared_ptr<Context> context,
                  QObject *parent);

    struct Context
    {
        QSet<QString> officialUsers;
        QSet<QString> officialRooms;
        std::optional<QString> selectedChatId;
        QSet<QString> checkedIds;
        QMap<QString, QString> typingByChat;
    };

    // The roles that read the context, after the row's own ones.
    enum ContextRole { Official, Selected, Checked, Typing };
    static QList<Role> rolesWithContext(const std::shared_ptr<const Context> &context);
    static int roleIndexOf(ContextRole role);
    // When the first shown time label next reads differently; none while none will.
    std::optional<Timestamp> nextTimeLabelChange(Timestamp now) const;
    void followSources();
    void scheduleShownChats();

    std::shared_ptr<Context> m_context;
    bool m_shownStale = false;
    std::unique_ptr<ChatTimeLabelTicker> m_timeLabels;
    QPointer<ChatListNotifier> m_notifier;
    QPointer<FolderNotifier> m_folders;
};

} // namespace lanmere
