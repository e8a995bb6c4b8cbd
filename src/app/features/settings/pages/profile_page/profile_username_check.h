#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/utils/scheduler.h"

namespace lanmere {

class ApiClient;

// Whether the user name typed in the own-profile editor can be taken: POST
// "/user/check-username" 500 ms after the last change to a name other than the saved one. An
// answer speaks only for the name still in the field: one that arrives after the field moved
// on is dropped, so a late "available" for "ab" can never mark "abc".
class ProfileUsernameCheck final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 20;
    static constexpr Scheduler::Duration kDebounce{500};

    ProfileUsernameCheck(std::shared_ptr<ApiClient> client, Scheduler &scheduler, QObject *parent = nullptr);
    ~ProfileUsernameCheck() override;

    // What the field keeps of a typed or pasted text.
    static QString filter(const QString &typed);

    // The user name as last saved; the field's text is measured against it.
    const QString &original() const { return m_original; }
    // A save went through with `saved`: no answer stands any more.
    void saved(const QString &saved);
    void setOriginal(const QString &original) { m_original = original; }

    // The field's text changed.
    void onUsernameChanged(const QString &text);

    // A check is waiting for its 500 ms or for its reply.
    bool isChecking() const { return m_checking; }
    // The last answer: absent until one came.
    const std::optional<bool> &isAvailable() const { return m_available; }
    // The last answer's message; kept when a later check fails on the way.
    const std::optional<QString> &message() const { return m_message; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> checkUsernameAvailability(QString name);

    std::shared_ptr<ApiClient> m_client;
    SingleTimer m_debounce;
    QString m_original;
    QString m_current; // the field's text, trimmed
    bool m_checking = false;
    std::optional<bool> m_available;
    std::optional<QString> m_message;
};

} // namespace lanmere
