/*
 * Turns edits of the user name field into delayed availability requests and keeps the latest
 * answer for the view model to read. onUsernameChanged() restarts the timer on each edit, the
 * timer starts checkUsernameAvailability(), and the reply settles m_checking, m_available and
 * m_message before changed() is emitted. m_current ties a reply to the text it was asked for,
 * while m_original marks the name that needs no check.
 */
#include "features/settings/pages/profile_page/profile_username_check.h"

#include <QPointer>

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "shared/utils/handle_text.h"

namespace lanmere {

namespace {

std::optional<QString> textOf(const boost::json::value *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    const boost::json::string &text = value->get_string();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

ProfileUsernameCheck::ProfileUsernameCheck(std::shared_ptr<ApiClient> client, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_client(std::move(client)), m_debounce(scheduler)
{
}

ProfileUsernameCheck::~ProfileUsernameCheck() = default;

QString ProfileUsernameCheck::filter(const QString &typed)
{
    return keepHandleCharacters(typed, kMaxLength);
}

void ProfileUsernameCheck::saved(const QString &saved)
{
    m_original = saved;
    m_available.reset();
    m_message.reset();
    Q_EMIT changed();
}

void ProfileUsernameCheck::onUsernameChanged(const QString &text)
{
    const QString name = text.trimmed();
    // Set before the early return below, so a reply still on its way for an abandoned name is
    // dropped even when the user goes back to the saved one.
    m_current = name;
    m_debounce.cancel();
    if (name == m_original) {
        m_available.reset();
        m_message.reset();
        m_checking = false;
        Q_EMIT changed();
        return;
    }
    m_checking = true;
    // The old answer goes at once, not after the delay, so it cannot pass for an answer about the
    // new text.
    m_available.reset();
    Q_EMIT changed();
    m_debounce.start(kDebounce, [this, name] { checkUsernameAvailability(name); });
}

QCoro::Task<> ProfileUsernameCheck::checkUsernameAvailability(QString name)
{
    // An emptied field ends the check without a request and without an answer.
    if (name.isEmpty()) {
        m_checking = false;
        m_available.reset();
        Q_EMIT changed();
        co_return;
    }
    const QPointer<ProfileUsernameCheck> self(this);
    // The local copy keeps the client alive for the request even if this object is destroyed
    // meanwhile.
    const std::shared_ptr<ApiClient> client = m_client;
    boost::json::object body;
    body["username"] = name.toStdString();
    QCoro::Task<ApiResponse<>> request = client->post(ApiPath("/user/check-username"), boost::json::value(std::move(body)));
    const ApiResponse<> reply = co_await std::move(request);
    // self is tested first because m_current is gone with the object. A dropped reply leaves
    // m_checking alone, as that already describes the newer text.
    if (!self || name != m_current)
        co_return;
    m_checking = false;
    const std::optional<boost::json::value> &data = reply.data();
    // A failed request or a reply without data counts as not available, so it blocks saving like a
    // taken name.
    if (!reply.isSuccess() || !data || data->is_null()) {
        m_available = false;
        m_message = reply.message();
    } else if (data->is_object()) {
        const boost::json::object &fields = data->get_object();
        const boost::json::value *available = fields.if_contains("available");
        m_available = available && available->is_bool() && available->get_bool();
        m_message = textOf(fields.if_contains("message"));
    } else {
        // A reply that cannot be read answers nothing: no status, the last message kept.
        m_available.reset();
    }
    Q_EMIT changed();
}

} // namespace lanmere
