#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "core/services/api/chat.h"
#include "core/services/api/chat_type.h"
#include "core/state/fetched_value.h"
#include "core/ui/state_feed.h"
#include "features/chat/pages/chat_detail_page/chat_header_rules.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

class ChatTypingUsers;
class ProviderContainer;

// The conversation page's inputs as its header and the header's actions read them.
struct ChatPageInputs
{
    QString chatId;
    ChatType chatType = ChatType::Private;
    QString name;
    std::optional<QString> avatar;
    bool embedded = false;
    std::function<bool()> mounted; // the page is still shown
};

// What the conversation's top bar shows, derived again whenever the chat's details, the
// contacts, the chat list or the typists change: the chat's identity, the subtitle and the
// back button's badge (which signals only when its text changes).
class ChatHeader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString avatarId READ avatarId NOTIFY changed)
    Q_PROPERTY(QString premiumType READ premiumType NOTIFY changed)
    Q_PROPERTY(QString nicknameColor READ nicknameColor NOTIFY changed)
    Q_PROPERTY(QString emojiStatus READ emojiStatus NOTIFY changed)
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY changed)
    Q_PROPERTY(QString subtitleHighlight READ subtitleHighlight NOTIFY changed)
    Q_PROPERTY(bool typing READ typing NOTIFY changed)
    Q_PROPERTY(QString backBadge READ backBadge NOTIFY backBadgeChanged)
public:
    ChatHeader(ProviderContainer &container, ChatPageInputs inputs, ChatTypingUsers *typing, QObject *parent = nullptr);
    ~ChatHeader() override;

    const QString &title() const { return m_identity.title; }
    const QString &avatar() const { return m_identity.avatar; }
    const QString &avatarId() const { return m_identity.avatarId; }
    const QString &premiumType() const { return m_identity.premiumType; }
    const QString &nicknameColor() const { return m_identity.nicknameColor; }
    const QString &emojiStatus() const { return m_identity.emojiStatus; }
    const QString &subtitleText() const { return m_subtitle.text; }
    const QString &subtitleHighlight() const { return m_subtitle.highlight; }
    bool typing() const { return m_subtitle.typing; }
    const QString &backBadge() const { return m_backBadge; }
    std::int64_t backBadgeCount() const { return m_backTotal; }

    // The sources as they are now.
    ChatHeaderSources sources() const;
    // The chat's details while loaded; none while loading, after a failure or when absent.
    std::optional<Chat> details() const;

Q_SIGNALS:
    void changed();
    void backBadgeChanged();

private:
    void update();

    ChatPageInputs m_inputs;
    StateFeed<FetchedValue<std::optional<Chat>>> m_details;
    StateFeed<ContactListNotifier> m_contacts;
    StateFeed<ChatListNotifier> m_chatList;
    QPointer<ChatTypingUsers> m_typing;
    ChatHeaderIdentity m_identity;
    ChatHeaderSubtitle m_subtitle;
    std::int64_t m_backTotal = 0;
    QString m_backBadge;
};

} // namespace lanmere
