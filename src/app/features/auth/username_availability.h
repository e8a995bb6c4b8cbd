#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/utils/scheduler.h"

namespace lanmere {

class ApiClient;

// The live availability check of a user name being typed: POST "/auth/check-username" 500 ms
// after the last change, from 3 characters on. An answer only ever speaks for the name still
// typed: a change forgets the previous answer at once and a reply for an older name is
// dropped, so a stale "taken" never blocks a free name and a stale "available" never passes
// a taken one.
class UsernameAvailability : public QObject
{
    Q_OBJECT
public:
    // Pending: the current name waits for its 500 ms; Checking: its request is out.
    enum class Status { Unknown, Pending, Checking, Available, Taken };

    static constexpr Scheduler::Duration kDebounce{500};
    static constexpr int kMinLength = 3;

    UsernameAvailability(std::shared_ptr<ApiClient> client, Scheduler &scheduler, QObject *parent = nullptr);
    ~UsernameAvailability() override;

    // The field's text changed.
    void nameChanged(const QString &typed);

    Status status() const { return m_status; }
    // The current name's answer is still to come.
    bool isAwaited() const { return m_status == Status::Pending || m_status == Status::Checking; }
    // The server's message of a "taken" answer, when it gave one.
    const std::optional<QString> &message() const { return m_message; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> check(QString name, quint64 generation);
    void setStatus(Status status, std::optional<QString> message = std::nullopt);

    std::shared_ptr<ApiClient> m_client;
    SingleTimer m_debounce;
    quint64 m_generation = 0;
    Status m_status = Status::Unknown;
    std::optional<QString> m_message;
};

} // namespace lanmere
