#include "features/chat/providers/chat_list_model.h"

#include <algorithm>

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

QList<ChatListModel::Role> ChatListModel::rolesWithContext(const std::shared_ptr<const Context> &context)
{
    QList<Role> roles = rowRoles();
    roles.append({"official", [context](const ChatItem &item) {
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

ChatListModel::ChatListModel(ChatListNotifier &notifier, FolderNotifier *folders, QObject *parent)
    : ChatListModel(notifier, folders, std::make_shared<Context>(), parent)
{
}

ChatListModel::ChatListModel(ChatListNotifier &notifier, FolderNotifier *folders, std::shared_ptr<Context> context,
                             QObject *parent)
    : DiffListModel<ChatItem>([](const ChatItem &item) { return item.id; }, rolesWithContext(context), parent),
      m_context(std::move(context)), m_notifier(&notifier), m_folders(folders)
{
    // The time labels first (kTimeSlots).
    static constexpr std::array<const char *, KeptRoleCount> kept{"timeLabel", "editTime", "richPreview", "badgeText",
                                                                  "senderPrefix"};
    const QList<Role> roles = rowRoles();
    m_keptSlotOfRole = QList<int>(roleNames().size(), -1);
    for (int slot = 0; slot < KeptRoleCount; ++slot) {
        const auto role = std::find_if(roles.begin(), roles.end(), [&](const Role &r) { return r.name == kept[slot]; });
        Q_ASSERT(role != roles.end());
        m_keptRoles[slot] = *role;
        m_keptSlotOfRole[int(role - roles.begin())] = slot;
    }
    m_context->typingByChat = notifier.state().typingByChat;
    m_timeLabels = std::make_unique<ChatTimeLabelTicker>(
        Scheduler::global(), Platform::appLifecycle(), [this](Timestamp) { return nextTimeLabelChange(); },
        [this](Timestamp now) { refreshTimeLabels(now); });
    setItems(shownChats());
    m_timeLabels->rearm();
    followSources();
}

ChatListModel::~ChatListModel() = default;

void ChatListModel::followSources()
{
    QObject::connect(m_notifier, &NotifierBase::stateChanged, this, [this] {
        if (!m_notifier)
            return;
        // Typing lines change often and touch one row each: only those rows hear of it.
        const QMap<QString, QString> &typing = m_notifier->state().typingByChat;
        if (typing != m_context->typingByChat) {
            QSet<QString> changed;
            for (auto it = typing.begin(); it != typing.end(); ++it) {
                if (m_context->typingByChat.value(it.key()) != it.value())
                    changed.insert(it.key());
            }
            for (auto it = m_context->typingByChat.begin(); it != m_context->typingByChat.end(); ++it) {
                if (!typing.contains(it.key()))
                    changed.insert(it.key());
            }
            m_context->typingByChat = typing;
            signalRole("typing", changed);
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
    DiffListModel<ChatItem>::applyScheduled();
    if (!std::exchange(m_shownStale, false))
        return;
    const ShownRows target = shownRows();
    moveSingleMovedRow(target);
    if (!replaceChangedRows(target))
        setItems(target.toList());
    m_timeLabels->rearm();
    // A change made while the view heard of this one is applied next (applying dropped its
    // schedule).
    if (m_shownStale)
        scheduleApply();
}

ChatListModel::ShownRows::ShownRows(QList<ChatItem> first, QList<ChatItem> second)
    : m_first(std::move(first)), m_second(std::move(second))
{
}

ChatListModel::ShownRows ChatListModel::shownRows() const
{
    if (!m_notifier)
        return {items(), {}};
    const ChatListState &state = m_notifier->state();
    if (m_folders) {
        const FolderState &folders = m_folders->state();
        if (folders.selectedIndex >= 0 && folders.selectedIndex < folders.folders.size()) {
            const ChatListState shown = FolderNotifier::filterChats(folders.folders.at(folders.selectedIndex), state);
            return {shown.pinnedChats, shown.regularChats};
        }
    }
    return {state.pinnedChats, state.regularChats};
}

QList<ChatItem> ChatListModel::shownChats() const
{
    return shownRows().toList();
}

void ChatListModel::moveSingleMovedRow(const ShownRows &target)
{
    const QList<ChatItem> &rows = items();
    const int count = int(rows.size());
    if (target.size() != count)
        return;
    int first = 0;
    while (first < count && rows.at(first).id == target.at(first).id)
        ++first;
    int last = count - 1;
    while (last > first && rows.at(last).id == target.at(last).id)
        --last;
    if (last <= first)
        return;
    // Up: the last row of the span comes first; down: the first goes last.
    const bool up = target.at(first).id == rows.at(last).id;
    const bool down = !up && target.at(last).id == rows.at(first).id;
    if (!up && !down)
        return;
    for (int i = first; i < last; ++i) {
        if (rows.at(up ? i : i + 1).id != target.at(up ? i + 1 : i).id)
            return;
    }
    const int from = up ? last : first;
    const int to = up ? first : last;
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), up ? to : to + 1);
    moveItem(from, to);
    endMoveRows();
}

bool ChatListModel::replaceChangedRows(const ShownRows &target)
{
    const QList<ChatItem> &rows = items();
    if (target.size() != rows.size())
        return false;
    QList<int> changed;
    for (int row = 0; row < target.size(); ++row) {
        const ChatItem &next = target.at(row);
        if (rows.at(row).id != next.id)
            return false;
        if (!(rows.at(row) == next))
            changed.append(row);
    }
    for (int row : std::as_const(changed))
        replaceRange(row, 1, {target.at(row)});
    return true;
}

// A scroll reads every role of every row it shows: the base's full index check is left out.
QVariant ChatListModel::data(const QModelIndex &index, int role) const
{
    const int roleIndex = role - FirstRole;
    if (index.model() != this || index.column() != 0 || index.row() < 0 || index.row() >= int(m_kept.size())
        || roleIndex < 0 || roleIndex >= m_keptSlotOfRole.size())
        return DiffListModel<ChatItem>::data(index, role);
    return ChatListModel::roleValue(index.row(), roleIndex);
}

QVariant ChatListModel::roleValue(int row, int roleIndex) const
{
    const int slot = m_keptSlotOfRole[roleIndex];
    if (slot >= 0)
        return m_kept[std::size_t(row)].values[std::size_t(slot)];
    return DiffListModel<ChatItem>::roleValue(row, roleIndex);
}

void ChatListModel::computeKept(int first, int count)
{
    const Timestamp now = Timestamp::now();
    for (int row = first; row < first + count; ++row) {
        const ChatItem &item = items().at(row);
        KeptValues &kept = m_kept[std::size_t(row)];
        for (int slot = 0; slot < KeptRoleCount; ++slot)
            kept.values[std::size_t(slot)] = m_keptRoles[std::size_t(slot)].value(item);
        keepTimeLabels(row, now);
    }
}

void ChatListModel::keepTimeLabels(int row, Timestamp now)
{
    const std::optional<Timestamp> &time = items().at(row).lastMessageTime;
    std::optional<Timestamp> until = chat_time_labels::nextListLabelChange(time, now);
    const std::optional<Timestamp> edit = chat_time_labels::nextEditLabelChange(time, now);
    if (edit && (!until || *edit < *until))
        until = edit;
    m_kept[std::size_t(row)].timeLabelsUntil = until;
}

std::optional<Timestamp> ChatListModel::nextTimeLabelChange() const
{
    std::optional<Timestamp> next;
    for (const KeptValues &kept : m_kept) {
        if (kept.timeLabelsUntil && (!next || *kept.timeLabelsUntil < *next))
            next = kept.timeLabelsUntil;
    }
    return next;
}

// Only the rows whose label is due are read again, and only their time roles are signalled.
void ChatListModel::refreshTimeLabels(Timestamp now)
{
    const QHash<int, QByteArray> names = roleNames();
    for (int row = 0; row < int(m_kept.size()); ++row) {
        KeptValues &kept = m_kept[std::size_t(row)];
        if (!kept.timeLabelsUntil || now < *kept.timeLabelsUntil)
            continue;
        QList<int> changed;
        for (const int slot : kTimeSlots) {
            QVariant value = m_keptRoles[std::size_t(slot)].value(items().at(row));
            if (value == kept.values[std::size_t(slot)])
                continue;
            kept.values[std::size_t(slot)] = std::move(value);
            changed.append(names.key(m_keptRoles[std::size_t(slot)].name));
        }
        keepTimeLabels(row, now);
        if (!changed.isEmpty())
            Q_EMIT dataChanged(index(row), index(row), changed);
    }
}

void ChatListModel::eraseItems(int first, int count)
{
    DiffListModel<ChatItem>::eraseItems(first, count);
    m_kept.erase(m_kept.begin() + first, m_kept.begin() + first + count);
}

void ChatListModel::moveItem(int from, int to)
{
    DiffListModel<ChatItem>::moveItem(from, to);
    const auto at = [this](int row) { return m_kept.begin() + row; };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
}

void ChatListModel::insertTargetItems(int row, int targetFirst, int count)
{
    DiffListModel<ChatItem>::insertTargetItems(row, targetFirst, count);
    m_kept.insert(m_kept.begin() + row, std::size_t(count), KeptValues());
    computeKept(row, count);
}

QList<int> ChatListModel::assignTargetItem(int row, int target)
{
    QList<int> changed = DiffListModel<ChatItem>::assignTargetItem(row, target);
    if (!changed.isEmpty())
        computeKept(row, 1);
    return changed;
}

void ChatListModel::assignAllTargetItems()
{
    DiffListModel<ChatItem>::assignAllTargetItems();
    m_kept.assign(std::size_t(items().size()), KeptValues());
    computeKept(0, int(items().size()));
}

void ChatListModel::setOfficial(QSet<QString> officialUsers, QSet<QString> officialRooms)
{
    if (officialUsers == m_context->officialUsers && officialRooms == m_context->officialRooms)
        return;
    m_context->officialUsers = std::move(officialUsers);
    m_context->officialRooms = std::move(officialRooms);
    signalRoleEverywhere("official");
}

void ChatListModel::setSelectedChatId(std::optional<QString> chatId)
{
    if (chatId == m_context->selectedChatId)
        return;
    QSet<QString> touched;
    if (m_context->selectedChatId)
        touched.insert(*m_context->selectedChatId);
    if (chatId)
        touched.insert(*chatId);
    m_context->selectedChatId = std::move(chatId);
    signalRole("selected", touched);
}

void ChatListModel::setCheckedIds(QSet<QString> chatIds)
{
    if (chatIds == m_context->checkedIds)
        return;
    // Rows ticked before or now but not both.
    QSet<QString> touched = chatIds;
    touched.unite(m_context->checkedIds);
    touched.subtract(QSet<QString>(chatIds).intersect(m_context->checkedIds));
    m_context->checkedIds = std::move(chatIds);
    signalRole("checked", touched);
}

void ChatListModel::signalRole(const QByteArray &role, const QSet<QString> &chatIds)
{
    if (chatIds.isEmpty())
        return;
    const int roleId = roleNames().key(role);
    const QList<ChatItem> &rows = items();
    for (int row = 0; row < rows.size(); ++row) {
        if (chatIds.contains(rows.at(row).id)) {
            const QModelIndex at = index(row);
            Q_EMIT dataChanged(at, at, {roleId});
        }
    }
}

void ChatListModel::signalRoleEverywhere(const QByteArray &role)
{
    if (items().isEmpty())
        return;
    Q_EMIT dataChanged(index(0), index(int(items().size()) - 1), {roleNames().key(role)});
}

} // namespace lanmere
