#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include <QCoroTask>

#include "core/services/api/api_response.h"
#include "core/theme/chat_background_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "core/utils/timestamp.h"
#include "features/chat/pages/chat_page/chat_page_view_model.h"
#include "features/chat/pages/chat_page/chat_preview/preview_message.h"
#include "features/chat/providers/chat_provider.h"
#include "features/settings/providers/bubble_color_notifier.h"

namespace lanmere {

class ApiClient;
template<typename Item>
class DiffListModel;

// The peek view of one conversation, opened for a chat of the list: its header (the row as it
// was at opening, the peer's online state for a private chat), its latest messages straight
// from the server (never decrypted, never stored), the card's colours and the menu. Taps on
// the card and the menu close the preview first (200 ms, the closing animation's length) and
// then report their action; a tap while it is closing reports its action at once.
class ChatPreviewViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Set once, at creation; the preview loads from then on.
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY chatChanged)
    Q_PROPERTY(bool found READ found NOTIFY chatChanged)
    Q_PROPERTY(QString name READ name NOTIFY chatChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY chatChanged)
    Q_PROPERTY(QString colorKey READ colorKey NOTIFY chatChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY chatChanged)
    Q_PROPERTY(QVariantList menuRows READ menuRows NOTIFY chatChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY statusChanged)
    Q_PROPERTY(bool online READ online NOTIFY statusChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY messagesChanged)
    Q_PROPERTY(QAbstractItemModel *messages READ messages CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    // The card's gradient, top left to bottom right.
    Q_PROPERTY(QList<QColor> gradientColors READ gradientColors NOTIFY backgroundChanged)
    Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)
public:
    static constexpr int kMessageLimit = 15;
    static constexpr Scheduler::Duration kAnimationLength{200};

    explicit ChatPreviewViewModel(QObject *parent = nullptr);
    ~ChatPreviewViewModel() override;

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    bool found() const { return m_chat.has_value(); }
    QString name() const;
    QString avatar() const;
    QString colorKey() const;
    bool muted() const { return m_chat && m_chat->isMuted; }
    QVariantList menuRows() const;
    QString subtitle() const;
    bool online() const;
    bool empty() const;
    QAbstractItemModel *messages() const;
    QString emptyText() const { return QStringLiteral("暂无消息"); }
    QList<QColor> gradientColors() const;
    bool closing() const { return m_closing; }
    // The row the preview opened for; nothing when the list did not hold it.
    const std::optional<ChatItem> &chat() const { return m_chat; }

    // The card (and its back mark): closes, then asks to open the conversation.
    Q_INVOKABLE void tapCard();
    // A menu entry by its row in menuRows: the selection click, then closes and asks for it.
    Q_INVOKABLE void tapMenuRow(int row);
    // The dim layer and Esc: closes only.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void chatChanged();
    void statusChanged();
    void messagesChanged();
    void backgroundChanged();
    void closingChanged();
    // The actions, reported once the preview has closed (or at once during the closing).
    void openChosen();
    void actionChosen(lanmere::ChatPageViewModel::SwipeAction action);
    // The closing has run: the view removes the preview.
    void finished();

protected:
    void attach(ProviderContainer &container) override;

private:
    enum class Choice { None, Open, Menu };
    struct Row; // one shown bubble under its place in the list

    void start();
    void updateBubbles();
    void close(Choice choice, ChatPageViewModel::SwipeAction action);
    void report(Choice choice, ChatPageViewModel::SwipeAction action);
    void loadMessages(const QString &chatId);
    void loadUserStatus(const QString &peerId);
    void showUserStatus(const ApiResponse<> &response);

    QString m_chatId;
    bool m_started = false;
    std::optional<ChatItem> m_chat;
    QString m_ownUserId;
    QList<PreviewMessage> m_messages;
    bool m_online = false;
    std::optional<Timestamp> m_lastSeen;
    bool m_closing = false;
    ProviderContainer *m_container = nullptr;
    std::shared_ptr<ApiClient> m_client;
    StateFeed<ChatBackgroundNotifier> m_background;
    StateFeed<BubbleColorNotifier> m_bubbleColors;
    std::unique_ptr<DiffListModel<Row>> m_bubbles;
    std::unique_ptr<SingleTimer> m_closeTimer;
};

} // namespace lanmere
