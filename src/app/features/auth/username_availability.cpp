/*
 * Turns edits of a user name into debounced requests and their replies into a status. nameChanged
 * restarts the timer and takes a new generation number; check sends the request when the timer
 * fires and compares that number again once the reply is in. Both report through setStatus, which
 * emits changed() when the status or the message differs.
 */
#include "features/auth/username_availability.h"

#include <QPointer>

#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

UsernameAvailability::UsernameAvailability(std::shared_ptr<ApiClient> client, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_client(std::move(client)), m_debounce(scheduler)
{
}

UsernameAvailability::~UsernameAvailability() = default;

void UsernameAvailability::nameChanged(const QString &typed)
{
    const QString name = typed.trimmed();
    m_debounce.cancel();
    // Raised before the length test, so cutting the name down to two characters also drops a reply
    // still under way.
    const quint64 generation = ++m_generation;
    if (name.size() < kMinLength) {
        setStatus(Status::Unknown);
        return;
    }
    setStatus(Status::Pending);
    m_debounce.start(kDebounce, [this, name, generation] { check(name, generation); });
}

QCoro::Task<> UsernameAvailability::check(QString name, quint64 generation)
{
    setStatus(Status::Checking);
    const QPointer<UsernameAvailability> self(this);
    const std::shared_ptr<ApiClient> client = m_client;
    boost::json::object body;
    body["username"] = name.toStdString();
    QCoro::Task<ApiResponse<>> request = client->post(ApiPath("/auth/check-username"), boost::json::value(std::move(body)));
    const ApiResponse<> reply = co_await std::move(request);
    // The object may be gone after the wait, so self is tested before m_generation is read.
    if (!self || generation != m_generation)
        co_return;
    // A failed or malformed reply says nothing about the name, so it gives Unknown, not Taken.
    if (!reply.isSuccess() || !reply.data() || !reply.data()->is_object()) {
        setStatus(Status::Unknown);
        co_return;
    }
    const json::JsonFields data(reply.data()->get_object());
    if (data.isTrue("available")) {
        setStatus(Status::Available);
        co_return;
    }
    const boost::json::value *message = data.value("message");
    setStatus(Status::Taken, message && message->is_string()
                                 ? std::optional<QString>(QString::fromUtf8(message->get_string().data(),
                                                                            qsizetype(message->get_string().size())))
                                 : std::nullopt);
}

void UsernameAvailability::setStatus(Status status, std::optional<QString> message)
{
    if (status == m_status && message == m_message)
        return;
    m_status = status;
    m_message = std::move(message);
    Q_EMIT changed();
}

} // namespace lanmere
