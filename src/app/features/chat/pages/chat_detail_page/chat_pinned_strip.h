#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <boost/json/fwd.hpp>

#include <memory>
#include <optional>

#include "core/services/api/api_client.h"

namespace lanmere {

class AppSnackBar;
class ChatService;

// The open chat's pinned-message strip: what the server and the socket say is pinned, and
// the unpin from its close icon. Replies that arrive after dispose() are dropped.
class ChatPinnedStrip : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation page owns its pinned strip")
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString messageId READ messageId NOTIFY changed)
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
public:
    static const QString kPlaceholder;   // "[置顶消息]"
    static const QString kUnpinFailed;   // "取消置顶失败"

    ChatPinnedStrip(QString chatId, std::shared_ptr<ChatService> service, std::shared_ptr<AppSnackBar> snackBar,
                    QObject *parent = nullptr);
    ~ChatPinnedStrip() override;

    QString text() const { return m_text.value_or(QString()); }
    QString messageId() const { return m_messageId.value_or(QString()); }
    bool isShown() const { return !text().isEmpty(); }

    // Asks the server what is pinned; an error reply or a failure keeps the strip. After a
    // change the server told of, WaitOut: a load just before it must not swallow the reload.
    void loadPinnedMessage(GetThrottle throttle = GetThrottle::Refuse);
    // A blank id clears the strip; a blank text with an id reads "[置顶消息]".
    void setPinnedMessage(const std::optional<QString> &id, const std::optional<QString> &text);
    void clearPinnedMessage();
    // A "message_pinned" frame of this chat: its id and text, or the server's copy without an id.
    void handlePinnedFrame(const boost::json::object &frame);
    // Unpins for the whole chat; a refusal shows the server's message and keeps the strip.
    Q_INVOKABLE void unpin();

    void dispose() { m_disposed = true; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch(GetThrottle throttle);
    QCoro::Task<> sendUnpin();

    QString m_chatId;
    std::shared_ptr<ChatService> m_service;
    std::shared_ptr<AppSnackBar> m_snackBar;
    std::optional<QString> m_messageId;
    std::optional<QString> m_text;
    bool m_disposed = false;
};

} // namespace lanmere
