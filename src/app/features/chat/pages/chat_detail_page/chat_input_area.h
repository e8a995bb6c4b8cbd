#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/services/api/auth_service.h"
#include "core/services/api/chat_type.h"
#include "core/state/fetched_value.h"
#include "core/ui/state_feed.h"
#include "features/chat/pages/chat_detail_page/chat_input_gate.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

class ProviderContainer;

// Which element takes the composer's place, chosen again whenever one of its sources changes
// (the details, the contacts, the chat list, the signed-in user, the mute state), and the join
// request behind the join button.
class ChatInputArea : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    // "composer", "friendOnly", "muted", "join" or "pending".
    Q_PROPERTY(QString kind READ kindName NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    struct Inputs
    {
        QString chatId;
        ChatType chatType = ChatType::Private;
        std::function<bool()> mounted;
        std::function<bool()> hasPeerContact;
    };

    ChatInputArea(ProviderContainer &container, Inputs inputs, QObject *parent = nullptr);
    ~ChatInputArea() override;

    const InputGate &gate() const { return m_gate; }
    QString kindName() const;
    const QString &text() const { return m_gate.text; }

    // Chooses again (the mute time left moves on with the clock).
    void update();

    Q_INVOKABLE void _joinChat();

Q_SIGNALS:
    void changed();

private:
    void followMute();
    QString ownUuid() const;
    static QCoro::Task<> join(QPointer<ChatInputArea> self, QCoro::Task<JoinChatResult> request);
    void finishJoin(const JoinChatResult &result);

    ProviderContainer &m_container;
    Inputs m_inputs;
    StateFeed<FetchedValue<std::optional<Chat>>> m_details;
    StateFeed<ContactListNotifier> m_contacts;
    StateFeed<ChatListNotifier> m_chatList;
    StateFeed<AuthService> m_session;
    std::unique_ptr<StateFeed<FetchedValue<std::optional<MuteStatus>>>> m_mute;
    QString m_muteUuid;
    InputGate m_gate;
};

} // namespace lanmere
