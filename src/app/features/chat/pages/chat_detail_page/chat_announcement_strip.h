#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <boost/json/fwd.hpp>

#include <memory>
#include <optional>

namespace lanmere {

class ChatService;

// The open group's or channel's newest announcement under the top bar. A private chat
// never asks for one and never shows one. Replies that arrive after dispose() are dropped.
class ChatAnnouncementStrip : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation page owns its announcement strip")
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool dismissed READ isDismissed NOTIFY changed)
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
public:
    ChatAnnouncementStrip(QString chatId, bool privateChat, std::shared_ptr<ChatService> service,
                          QObject *parent = nullptr);
    ~ChatAnnouncementStrip() override;

    QString text() const { return m_text.value_or(QString()); }
    bool isDismissed() const { return m_dismissed; }
    bool isShown() const { return !m_privateChat && !m_dismissed && !text().isEmpty(); }

    // The newest announcement from the server (groups and channels); an error reply, an
    // empty list or a failure keeps the strip.
    void loadLatestAnnouncement();
    // A "chat_announcement" or "chat_announcement_updated" frame of this chat: a non-empty
    // "content" becomes the text and brings a closed strip back.
    void handleAnnouncementFrame(const boost::json::object &frame);
    // "chat_announcement_deleted": no text, not closed.
    void removeAnnouncement();
    // The close icon: hidden for this page until a new text arrives.
    Q_INVOKABLE void dismiss();
    // The strip's tap: the whole text in a sheet, when there is one.
    Q_INVOKABLE void showAnnouncementDetail();

    void dispose() { m_disposed = true; }

Q_SIGNALS:
    void changed();
    void detailRequested(const QString &text);

private:
    QCoro::Task<> fetch();
    void setLatest(std::optional<QString> text, bool dismissed);

    QString m_chatId;
    bool m_privateChat;
    std::shared_ptr<ChatService> m_service;
    std::optional<QString> m_text;
    bool m_dismissed = false;
    bool m_disposed = false;
};

} // namespace lanmere
