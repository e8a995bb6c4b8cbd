/*
 * Presents the chat list to a view as rows with named roles, showing the chats of the selected
 * folder or all of them. Role getters read either the ChatItem or a shared Context holding typing
 * lines, selection, ticks and official ids, so a context change refreshes one role instead of
 * rebuilding rows. Changes from the notifiers only mark the list stale; applyScheduled() then
 * reads it once and passes it to setItems(). A ticker refreshes the time labels when the next one
 * is due to change.
 */
#include "features/chat/providers/chat_list_model.h"

#include "core/platform/platform.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_row_display.h"
#include "features/chat/providers/chat_time_label_ticker.h"
#include "features/chat/providers/chat_time_labels.h"
#include "features/chat/providers/folder_notifier.h"

namespace lanmere {

QList<ChatListModel::Role> ChatListModel::rowRoles()
{
    using namespace chat_row_display;
    // No copy of the text on the way: a scroll reads these for every row.
    const auto text = [](const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(QString()); };
    return {
        {"chatId", [](const ChatItem &item) { return QVariant(item.id); }},
        {"isPinned", [](const ChatItem &item) { return QVariant(item.isPinned); }},
        {"name", [](const ChatItem &item) { return QVariant(item.name); }},
        {"avatar", [text](const ChatItem &item) { return text(item.avatar); }},
        // A private chat's avatar colour follows its peer, so it matches their profile.
        {"colorKey",
         [](const ChatItem &item) {
             // An empty peer id counts as missing, so the colour falls back to the chat id;
             // otherwise all such chats would share one key.
             const bool byPeer = item.type == ChatItemType::Private && item.peerUserId && !item.peerUserId->isEmpty();
             return QVariant(byPeer ? *item.peerUserId : item.id);
         }},
        {"typeTag", [](const ChatItem &item) { return QVariant(typeTag(item.type)); }},
        {"isGroup", [](const ChatItem &item) { return QVariant(item.type == ChatItemType::Group); }},
        {"timeLabel", [](const ChatItem &item) { return QVariant(item.time()); }},
        {"unreadCount", [](const ChatItem &item) { return QVariant(qint64(item.unreadCount)); }},
        {"badgeText", [](const ChatItem &item) { return QVariant(unreadBadgeText(item.unreadCount)); }},
        {"isMuted", [](const ChatItem &item) { return QVariant(item.isMuted); }},
        {"emojiAvatar", [text](const ChatItem &item) { return text(item.emojiAvatar); }},
        {"nicknameColor", [text](const ChatItem &item) { return text(item.nicknameColor); }},
        {"premiumType", [text](const ChatItem &item) { return text(item.premiumType); }},
        {"senderPrefix", [](const ChatItem &item) { return QVariant(senderPrefix(item)); }},
        {"typeIcon", [](const ChatItem &item) { return QVariant(messageTypeIcon(item.lastMessageType)); }},
        {"previewText", [](const ChatItem &item) { return QVariant(previewText(item)); }},
        {"richPreview", [](const ChatItem &item) { return richPreview(senderPrefix(item), previewText(item)).toVariant(); }},
        {"pendingText", [](const ChatItem &item) { return QVariant(pendingPillText(item.pendingRequestCount)); }},
        {"hasPending", [](const ChatItem &item) { return QVariant(item.hasPendingRequest); }},
        {"lastMessage", [text](const ChatItem &item) { return text(item.lastMessage); }},
        {"editTime", [](const ChatItem &item) { return QVariant(formatTime(item.lastMessageTime)); }},
    };
}

// The getters hold the shared context and read it when called, so the setters can change it
// without building the roles again. The order of the appends must match ContextRole, because
// roleIndexOf() computes positions from it.
QList<ChatListModel::Role> ChatListModel::rolesWithContext(const std::shared_ptr<const Context> &context)
{
    QList<Role> roles = rowRoles();
    roles.append({"official", [context](const ChatItem &item) {
                      // Private chats are looked up by the peer's uuid, others by chat id. A
                      // private chat without a uuid is not official.
                      const bool official = item.type == ChatItemType::Private
                                                ? item.peerUuid && context->officialUsers.contains(*item.peerUuid)
                                                : context->officialRooms.contains(item.id);
                      return QVariant(official);
                  }});
    roles.append({"selected", [context](const ChatItem &item) {
                      return QVariant(context->selectedChatId && *context->selectedChatId == item.id);
                  }});
    roles.append({"checked", [context](const ChatItem &item) { return QVariant(context->checkedIds.contains(item.id)); }});
    roles.append({"typing", [context](const ChatItem &item) { return QVariant(context->typingByChat.value(item.id)); }});
    return roles;
}

int ChatListModel::roleIndexOf(ContextRole role)
{
    // The row's own roles come first, 22 of them at indexes 0 to 21, so the context role with
    // value 0 sits at 22. The count is taken once, as the list is fixed.
    static const int rowRoleCount = int(rowRoles().size());
    return rowRoleCount + int(role);
}

ChatListModel::ChatListModel(ChatListNotifier &notifier, FolderNotifier *folders, QObject *parent)
    : ChatListModel(notifier, folders, std::make_shared<Context>(), parent)
{
}

// A second constructor is needed because the base class wants the roles, and so the context,
// before the members exist. Bases are initialised before members, so rolesWithContext() copies the
// pointer before it is moved into m_context.
ChatListModel::ChatListModel(ChatListNotifier &notifier, FolderNotifier *folders, std::shared_ptr<Context> context,
                             QObject *parent)
    : DiffListModel<ChatItem>([](const ChatItem &item) { return item.id; }, rolesWithContext(context), parent),
      m_context(std::move(context)), m_notifier(&notifier), m_folders(folders)
{
    // Taken before the first rows are set, so they show current typing lines and the first state
    // change is compared with what is on display.
    m_context->typingByChat = notifier.state().typingByChat;
    // Found by name, so adding or moving a role cannot make the ticker refresh the wrong ones;
    // with the present list they are 7 and 21.
    static const QList<int> timeRoles = [] {
        const QList<Role> roles = rowRoles();
        QList<int> indexes;
        for (int i = 0; i < roles.size(); ++i) {
            if (roles.at(i).name == "timeLabel" || roles.at(i).name == "editTime")
                indexes.append(i);
        }
        return indexes;
    }();
    m_timeLabels = std::make_unique<ChatTimeLabelTicker>(
        Scheduler::global(), Platform::appLifecycle(), [this](Timestamp now) { return nextTimeLabelChange(now); },
        [this](Timestamp) { refreshRolesEverywhere(timeRoles); });
    setItems(shownChats());
    // Has to follow setItems(), because the ticker's callback looks through the rows held by the
    // model to find the next change.
    m_timeLabels->rearm();
    followSources();
}

ChatListModel::~ChatListModel() = default;

// Gives the earliest moment at which a list or edit label of some row changes, or nothing when no
// row has one coming. If one label changes in 5 minutes and another at midnight, the ticker is
// told the nearer time.
std::optional<Timestamp> ChatListModel::nextTimeLabelChange(Timestamp now) const
{
    std::optional<Timestamp> next;
    const auto consider = [&next](std::optional<Timestamp> at) {
        if (at && (!next || *at < *next))
            next = at;
    };
    const chat_time_labels::LabelClock clock(now);
    for (const ChatItem &item : items()) {
        consider(chat_time_labels::nextListLabelChange(item.lastMessageTime, clock));
        consider(chat_time_labels::nextEditLabelChange(item.lastMessageTime, now));
    }
    return next;
}

void ChatListModel::followSources()
{
    // `this` is the connection's context object, so Qt drops the connection when the model is
    // destroyed and the lambda cannot run on a dead model.
    QObject::connect(m_notifier, &NotifierBase::stateChanged, this, [this] {
        if (!m_notifier)
            return;
        // Typing lines change often and touch one row each: only those rows hear of it.
        const QMap<QString, QString> &typing = m_notifier->state().typingByChat;
        if (typing != m_context->typingByChat) {
            QSet<QString> changed;
            // The first loop finds lines that are new or changed, the second those that have
            // ended. Going from {a: x, b: y} to {b: z} marks b in the first and a in the second.
            for (auto it = typing.begin(); it != typing.end(); ++it) {
                if (m_context->typingByChat.value(it.key()) != it.value())
                    changed.insert(it.key());
            }
            for (auto it = m_context->typingByChat.begin(); it != m_context->typingByChat.end(); ++it) {
                if (!typing.contains(it.key()))
                    changed.insert(it.key());
            }
            // Stored before the refresh, because the typing getter reads the context and would
            // otherwise hand the view the old line.
            m_context->typingByChat = typing;
            refreshRole(roleIndexOf(Typing), changed);
        }
        scheduleShownChats();
    });
    if (m_folders) {
        QObject::connect(m_folders, &NotifierBase::stateChanged, this, [this] {
            if (m_notifier)
                scheduleShownChats();
        });
    }
}

// The list is read when the update is applied, once for all the changes of the pass.
void ChatListModel::scheduleShownChats()
{
    m_shownStale = true;
    scheduleApply();
}

void ChatListModel::applyScheduled()
{
    // The base class applies its pending role refreshes first; the rows are read again only if a
    // source has changed since. The flag is cleared before setItems(), so a change arriving during
    // that call sets it anew and is not lost.
    DiffListModel<ChatItem>::applyScheduled();
    if (!std::exchange(m_shownStale, false))
        return;
    setItems(shownChats());
    m_timeLabels->rearm();
    // A change made while the view heard of this one is applied next (applying dropped its
    // schedule).
    if (m_shownStale)
        scheduleApply();
}

QList<ChatItem> ChatListModel::shownChats() const
{
    // Once the notifier is gone the present rows are returned, so an update still pending does not
    // empty the view.
    if (!m_notifier)
        return items();
    const ChatListState &state = m_notifier->state();
    if (m_folders) {
        const FolderState &folders = m_folders->state();
        // An index outside the folder list, such as -1 or one left over after folders were
        // removed, falls through to the unfiltered list.
        if (folders.selectedIndex >= 0 && folders.selectedIndex < folders.folders.size())
            return FolderNotifier::filterChats(folders.folders.at(folders.selectedIndex), state).allChats();
    }
    return state.allChats();
}

void ChatListModel::setOfficial(QSet<QString> officialUsers, QSet<QString> officialRooms)
{
    if (officialUsers == m_context->officialUsers && officialRooms == m_context->officialRooms)
        return;
    m_context->officialUsers = std::move(officialUsers);
    m_context->officialRooms = std::move(officialRooms);
    // Refreshes all rows because the user set holds peer uuids, which are not the row ids that
    // refreshRole() takes.
    refreshRoleEverywhere(roleIndexOf(Official));
}

void ChatListModel::setSelectedChatId(std::optional<QString> chatId)
{
    if (chatId == m_context->selectedChatId)
        return;
    // At most two rows change: the one losing the selection and the one gaining it. Moving from
    // chat a to b touches both; clearing the selection touches a alone.
    QSet<QString> touched;
    if (m_context->selectedChatId)
        touched.insert(*m_context->selectedChatId);
    if (chatId)
        touched.insert(*chatId);
    m_context->selectedChatId = std::move(chatId);
    refreshRole(roleIndexOf(Selected), touched);
}

void ChatListModel::setCheckedIds(QSet<QString> chatIds)
{
    if (chatIds == m_context->checkedIds)
        return;
    // Rows ticked before or now but not both.
    QSet<QString> touched = chatIds;
    // Going from {a, b} to {b, c}, the union is {a, b, c} and the intersection {b}, leaving a and
    // c to refresh. intersect() changes the set it is called on, hence the copy: chatIds is still
    // needed whole below.
    touched.unite(m_context->checkedIds);
    touched.subtract(QSet<QString>(chatIds).intersect(m_context->checkedIds));
    m_context->checkedIds = std::move(chatIds);
    refreshRole(roleIndexOf(Checked), touched);
}

} // namespace lanmere
