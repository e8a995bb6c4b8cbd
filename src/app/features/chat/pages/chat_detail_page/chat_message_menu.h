#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/services/api/chat_type.h"
#include "features/chat/widgets/message_context_menu/message_context_menu_state.h"

namespace lanmere {

class ChatMessageActions;
class ProviderContainer;
struct MessageItem;

// Opens a message's context menu for the conversation page: decides the menu's actions from
// the message, the chat type, the loaded settings and chat details and the time now, and
// hands what the user chose to the page's actions.
class ChatMessageMenu : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    // The menu open now; null when none is.
    Q_PROPERTY(lanmere::MessageContextMenuState *menu READ menu NOTIFY menuChanged)
public:
    ChatMessageMenu(ProviderContainer &container, QString chatId, ChatType chatType, ChatMessageActions *actions,
                    QObject *parent = nullptr);
    ~ChatMessageMenu() override;

    MessageContextMenuState *menu() const { return m_menu; }

    // A right click or long press on a message (window coordinates, in a window of that size).
    Q_INVOKABLE void _showMessageOptions(const QString &messageId, QPointF position, QSizeF window);
    MessageMenuContext context() const;

Q_SIGNALS:
    void menuChanged();

private:
    void open(const MessageItem &message, QPointF position, QSizeF window);

    ProviderContainer &m_container;
    QString m_chatId;
    ChatType m_chatType;
    ChatMessageActions *m_actions;
    QPointer<MessageContextMenuState> m_menu;
};

} // namespace lanmere
