#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "core/state/diff_list_model.h"
#include "core/ui/state_feed.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_provider.h"

namespace lanmere {

class AppSnackBar;
class ChatTopToasts;
class ProviderContainer;

// The forward sheet of the open chat, for one message or the selection: the chat list's rows
// (pinned first) without the open chat, and the forward to the chosen one. A group or channel
// target is asked for its details first; one where the user may not post refuses with a top
// toast and forwards nothing.
class ChatForward : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    // Rows: "chatId", "name", "avatar".
    Q_PROPERTY(QAbstractItemModel *targets READ targets CONSTANT)
    Q_PROPERTY(bool sheetOpen READ isSheetOpen NOTIFY sheetChanged)
    Q_PROPERTY(QString title READ title NOTIFY sheetChanged)
    // Of the window's height: 70 % for one message, 60 % for several; dragged between 50 % (40 %
    // for several) and 90 %.
    Q_PROPERTY(qreal heightFraction READ heightFraction NOTIFY sheetChanged)
    Q_PROPERTY(qreal minDragFraction READ minDragFraction NOTIFY sheetChanged)
    Q_PROPERTY(qreal maxDragFraction READ maxDragFraction CONSTANT)
public:
    enum class TargetCheck { Allowed, AdminsOnly, Muted };

    ChatForward(ProviderContainer &container, QString chatId, std::function<bool()> mounted, ChatTopToasts *toasts,
                QObject *parent = nullptr);
    ~ChatForward() override;

    QAbstractItemModel *targets() { return &m_targets; }
    bool isSheetOpen() const { return m_sheetOpen; }
    QString title() const;
    qreal heightFraction() const { return m_bulk ? 0.6 : 0.7; }
    qreal minDragFraction() const { return m_bulk ? 0.4 : 0.5; }
    static qreal maxDragFraction() { return 0.9; }

    void _showForwardDialog(const QString &messageId);
    // The messages in the order they go out; `finished` runs after the loop, while mounted.
    void _showForwardDialogForMultiple(QStringList messageIds, std::function<void()> finished);
    Q_INVOKABLE void chooseTarget(const QString &chatId);
    Q_INVOKABLE void closeSheet();

    QCoro::Task<bool> _forwardMessageTo(QString messageId, QString targetId, QString targetName);
    QCoro::Task<TargetCheck> checkTarget(ChatItem target);

Q_SIGNALS:
    void sheetChanged();

private:
    QCoro::Task<> forwardTo(ChatItem target);
    void updateTargets();
    bool mounted() const { return !m_mounted || m_mounted(); }
    void openSheet(QStringList messageIds, bool bulk);

    ProviderContainer &m_container;
    QString m_chatId;
    std::function<bool()> m_mounted;
    ChatTopToasts *m_toasts;
    std::shared_ptr<AppSnackBar> m_snackBar;
    StateFeed<ChatListNotifier> m_chatList;
    DiffListModel<ChatItem> m_targets;
    bool m_sheetOpen = false;
    bool m_bulk = false;
    QStringList m_messageIds;
    std::function<void()> m_finished;
};

} // namespace lanmere
