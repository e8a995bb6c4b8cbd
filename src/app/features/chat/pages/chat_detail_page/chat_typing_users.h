#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <boost/json/fwd.hpp>

#include <map>
#include <memory>
#include <utility>

#include "core/utils/scheduler.h"

namespace lanmere {

// The members typing in the open chat now, from its "typing" frames: user id to display
// name, the most recent typist last, each dropped 8 s after their last "start".
class ChatTypingUsers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation page owns its typing list")
    // Display names, the most recent typist last.
    Q_PROPERTY(QStringList names READ names NOTIFY changed)
public:
    static constexpr Scheduler::Duration kExpiry{8000};

    explicit ChatTypingUsers(Scheduler &scheduler, QObject *parent = nullptr);
    ~ChatTypingUsers() override;

    // Applies one "typing" frame. Frames of other chats than `chatId`, without "user_id",
    // from `ownUuid` or with values that are not texts change nothing.
    void handleFrame(const boost::json::object &frame, const QString &chatId, const QString &ownUuid);
    // The user goes last under `name`; their 8 s start again.
    void start(const QString &userId, const QString &name);
    void stop(const QString &userId);
    // Cancels every expiry and empties the list.
    void clear();

    const QList<std::pair<QString, QString>> &users() const { return m_users; }
    QStringList names() const;
    bool hasPendingExpiry() const;

Q_SIGNALS:
    void changed();

private:
    bool removeUser(const QString &userId);

    Scheduler &m_scheduler;
    QList<std::pair<QString, QString>> m_users;
    std::map<QString, std::unique_ptr<SingleTimer>> m_timers;
};

} // namespace lanmere
