#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

namespace lanmere {

class ChatForward;
class ChatTimeline;
class ProviderContainer;

// The conversation's selection mode: the selected message ids in the order they were picked,
// the bar in the composer's place and its two bulk actions (forward, local delete).
class ChatSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // "已选择 N 条消息" and the delete dialog's title "删除 N 条消息".
    Q_PROPERTY(QString barText READ barText NOTIFY changed)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)
public:
    ChatSelection(ProviderContainer &container, QString chatId, std::function<bool()> mounted,
                  ChatTimeline *timeline, ChatForward *forward, QObject *parent = nullptr);
    ~ChatSelection() override;

    bool isActive() const { return m_active; }
    int count() const { return int(m_selected.size()); }
    const QStringList &selectedIds() const { return m_selected; }
    QString barText() const;
    QString deleteTitle() const;

    Q_INVOKABLE void _enterSelectionMode(const QString &messageId);
    Q_INVOKABLE void _toggleMessageSelection(const QString &messageId);
    Q_INVOKABLE void _exitSelectionMode();
    // Asks for the confirmation when something is selected; confirmed, the selection ends,
    // then each message is deleted in selection order. A dismissed dialog keeps the selection.
    Q_INVOKABLE void _deleteSelectedMessages();
    void confirmDelete();
    Q_INVOKABLE void _forwardSelectedMessages();
    // The selected messages still in the list, in its order (newest first): the order they are
    // forwarded in, whatever order they were selected in.
    QStringList forwardOrder() const;

    QCoro::Task<> deleteInOrder(QStringList messageIds);
    // The open confirmation's id with the root dialogs; 0 when none is open.
    int deleteDialog() const { return m_deleteDialog; }

Q_SIGNALS:
    void changed();

private:
    void publish();
    QCoro::Task<> confirmThenDelete();

    ProviderContainer &m_container;
    QString m_chatId;
    std::function<bool()> m_mounted;
    ChatTimeline *m_timeline;
    ChatForward *m_forward;
    bool m_active = false;
    QStringList m_selected;
    int m_deleteDialog = 0;
};

} // namespace lanmere
