#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include "core/services/api/chat_member.h"
#include "core/state/diff_list_model.h"
#include "core/state/fetched_value.h"
#include "core/ui/state_feed.h"
#include "features/chat/pages/chat_detail_page/chat_mentions.h"

namespace lanmere {

class ProviderContainer;

// The "@" picker over the chat's members and the ids mentioned in the text being written.
// The members are fetched when the picker first opens; while they load or after a failure it
// shows nothing.
class ChatMentionPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QAbstractItemModel *model READ model CONSTANT)
public:
    ChatMentionPicker(ProviderContainer &container, QString chatId, std::function<QString()> ownUuid,
                      QObject *parent = nullptr);
    ~ChatMentionPicker() override;

    bool shown() const { return m_query && m_model.rowCount() > 0; }
    QAbstractItemModel *model() { return &m_model; }
    const std::optional<MentionQuery> &query() const { return m_query; }
    const QList<ChatMember> &candidates() const { return m_model.items(); }
    std::optional<ChatMember> candidate(const QString &userId) const;
    const QStringList &mentionedUserIds() const { return m_mentionedUserIds; }

    // The text or cursor changed: the query before the cursor, if any.
    void detect(const QString &text, int cursor);
    void close();
    void addMentioned(const QString &userId);
    // A copy of the ids for a send; the list is emptied.
    QStringList takeMentioned();

Q_SIGNALS:
    void shownChanged();

private:
    void setQuery(std::optional<MentionQuery> query);
    void refresh();

    ProviderContainer &m_container;
    QString m_chatId;
    std::function<QString()> m_ownUuid;
    StateFeed<FetchedValue<QList<ChatMember>>> m_members;
    DiffListModel<ChatMember> m_model;
    std::optional<MentionQuery> m_query;
    QStringList m_mentionedUserIds;
    bool m_wasShown = false;
};

} // namespace lanmere
