#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "core/utils/scheduler.h"

namespace lanmere {

// The conversation's short confirmations at the top of the page (a forward went out): each
// slides in over 300 ms, starts leaving 2 s after it came and is gone 300 ms later. The page
// owns them; disposing it removes every one at once. Rows: "toastId", "message", "leaving".
class ChatTopToasts : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
public:
    static constexpr Scheduler::Duration kSlideDuration{300};
    static constexpr Scheduler::Duration kShownFor{2000};

    enum Role { ToastIdRole = Qt::UserRole + 1, MessageRole, LeavingRole };

    // `mounted` tells whether the page is still shown; a toast asked for later shows nothing.
    ChatTopToasts(Scheduler &scheduler, std::function<bool()> mounted, QObject *parent = nullptr);
    ~ChatTopToasts() override;

    void _showTopToast(const QString &message);
    // Removes every toast now and shows no more.
    void dispose();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Toast
    {
        int id = 0;
        QString message;
        bool leaving = false;
        Scheduler::TimerId timer = 0; // its next step
    };

    int rowOf(int id) const;
    void startLeaving(int id);
    void remove(int id);

    Scheduler &m_scheduler;
    std::function<bool()> m_mounted;
    QList<Toast> m_toasts;
    int m_nextId = 1;
    bool m_disposed = false;
};

} // namespace lanmere
