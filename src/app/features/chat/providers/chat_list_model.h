#pragma once

#include <QMap>
#include <QPointer>
#include <QSet>

#include <array>
#include <memory>
#include <optional>
#include <vector>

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

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    // The roles that format text are computed once, when a row arrives or its chat changes,
    // and kept beside the rows: a scroll only reads them. The others read the chat directly.
    QVariant roleValue(int row, int roleIndex) const override;
    void eraseItems(int first, int count) override;
    void moveItem(int from, int to) override;
    void insertTargetItems(int row, int targetFirst, int count) override;
    QList<int> assignTargetItem(int row, int target) override;
    void assignAllTargetItems() override;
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

    static QList<Role> rolesWithContext(const std::shared_ptr<const Context> &context);
    // The kept roles, by name; their values per row, in this order, and until when the time
    // labels among them read true (none: for good).
    static constexpr int KeptRoleCount = 5;
    static constexpr std::array<int, 2> kTimeSlots{0, 1};
    struct KeptValues
    {
        std::array<QVariant, KeptRoleCount> values;
        std::optional<Timestamp> timeLabelsUntil;
    };
    void computeKept(int first, int count);
    void keepTimeLabels(int row, Timestamp now);
    std::optional<Timestamp> nextTimeLabelChange() const;
    void refreshTimeLabels(Timestamp now);
    void followSources();
    void scheduleShownChats();

    // The rows to show, read where they are: the pinned and the regular chats one after the
    // other, or the selected folder's chats.
    class ShownRows
    {
    public:
        ShownRows(QList<ChatItem> first, QList<ChatItem> second);
        int size() const { return int(m_first.size() + m_second.size()); }
        const ChatItem &at(int row) const
        {
            return row < m_first.size() ? m_first.at(row) : m_second.at(row - m_first.size());
        }
        QList<ChatItem> toList() const { return m_first + m_second; }

    private:
        QList<ChatItem> m_first;
        QList<ChatItem> m_second;
    };
    ShownRows shownRows() const;
    // A chat that moved alone (to the top of its section, as a pushed message takes it) is
    // moved here, so that every row is in its place for the update after it.
    void moveSingleMovedRow(const ShownRows &target);
    // With every row in its place, only the rows whose chat changed are replaced; false when
    // rows came, went or moved.
    bool replaceChangedRows(const ShownRows &target);
    void signalRole(const QByteArray &role, const QSet<QString> &chatIds);
    void signalRoleEverywhere(const QByteArray &role);

    std::shared_ptr<Context> m_context;
    std::array<Role, KeptRoleCount> m_keptRoles;
    QList<int> m_keptSlotOfRole; // per role index: its place in KeptValues, or -1
    std::vector<KeptValues> m_kept;
    bool m_shownStale = false;
    std::unique_ptr<ChatTimeLabelTicker> m_timeLabels;
    QPointer<ChatListNotifier> m_notifier;
    QPointer<FolderNotifier> m_folders;
};

} // namespace lanmere
