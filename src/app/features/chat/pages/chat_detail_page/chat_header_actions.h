#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <utility>

#include "features/chat/pages/chat_detail_page/chat_header.h"

namespace lanmere {

class AuthService;
class ProviderContainer;

// What the header's taps open: the chat's profile, the search in the chat's messages, the
// group or channel menu with its entries (manage, search, favourites, leave) and the leave
// confirmation. Embedded pages
// open profiles and editors in the desktop shell's right panel, routed ones on the router.
class ChatHeaderActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    // The leave sheet's texts.
    Q_PROPERTY(QString leaveQuestion READ leaveQuestion CONSTANT)
    Q_PROPERTY(QString leaveNote READ leaveNote CONSTANT)
    Q_PROPERTY(QString leaveAction READ leaveAction CONSTANT)
public:
    ChatHeaderActions(ProviderContainer &container, ChatPageInputs inputs, ChatHeader &header,
                      QObject *parent = nullptr);
    ~ChatHeaderActions() override;

    QString leaveQuestion() const;
    QString leaveNote() const;
    QString leaveAction() const;

    // The chat's profile: the user, group or channel panel when embedded, else its route.
    Q_INVOKABLE void _showChatInfo();
    // The search in this group's or channel's messages, on a page of its own as the profiles
    // open it (the header's search button and the menu's "搜索").
    Q_INVOKABLE void _searchMessages();
    // The menu's entries for the chat as it is now (admin entries once the details say so).
    Q_INVOKABLE QVariantList _showMoreOptions() const;
    // A menu entry was picked by its value; "leave" asks first (leaveConfirmRequested).
    Q_INVOKABLE void chooseMenuEntry(const QString &value);
    // The group's or channel's settings editor in the shell's panel; a routed conversation
    // goes to the shell so the panel shows.
    Q_INVOKABLE void _openEditPage();
    // The signed-in account's favourite messages page, pushed on the router.
    Q_INVOKABLE void _openFavoriteMessages();
    // Confirmed: leaves the chat on the server, then goes to the chat list.
    Q_INVOKABLE void _leaveChat();

Q_SIGNALS:
    void leaveConfirmRequested();

private:
    static QCoro::Task<> leave(QPointer<ChatHeaderActions> self,
                               QCoro::Task<std::pair<bool, std::optional<QString>>> request);
    void finishLeave(bool ok, const std::optional<QString> &message);
    bool isChannel() const { return m_inputs.chatType == ChatType::Channel; }
    // The chat's name as the header knows it: the details' once loaded, else the one given.
    QString shownName() const;

    ProviderContainer &m_container;
    ChatPageInputs m_inputs;
    ChatHeader &m_header;
};

} // namespace lanmere
