/*
 * Runs a QR sign-in from ticket to session. create() asks the server for a ticket, a timer then
 * polls the ticket's status, and the token of a confirmed answer goes to confirm(), which signs in
 * through AuthService and calls the signed-in callback. reset() raises m_generation, and each
 * coroutine carries the number it began with, so a reply for a dropped ticket is recognised after
 * the await. The tile, text and tone are computed from the fields on demand, so changed() has to
 * follow a change to them.
 */
#include "desktop_qr_login.h"

#include <QPointer>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/auth_service.h"
#include "core/services/device_service.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_fields.h"
#include "core/utils/platform_utils.h"
#include "shared/utils/qr_code.h"

namespace lanmere {

namespace {

const QString kCreateFailed = QStringLiteral("二维码生成失败");

boost::json::string jsonText(const QString &value)
{
    // The length is passed along, so the bytes are taken whole, embedded NULs included.
    const QByteArray utf8 = value.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

std::optional<QString> textField(const json::JsonFields &fields, std::string_view key)
{
    const std::optional<std::string> value = fields.optionalTextForm(key);
    if (!value)
        return std::nullopt;
    return QString::fromStdString(*value);
}

bool isBlank(const std::optional<QString> &value)
{
    return !value || value->isEmpty();
}

} // namespace

DesktopQrLogin::DesktopQrLogin(ProviderContainer &container, std::function<void()> signedIn, QObject *parent)
    : QObject(parent),
      m_client(container.read(apiClientProvider)),
      m_auth(container.read(authServiceProvider)),
      m_signedIn(std::move(signedIn)),
      m_timer(container.scheduler())
{
}

DesktopQrLogin::~DesktopQrLogin() = default;

DesktopQrLogin::Tile DesktopQrLogin::tile() const
{
    if (!m_agreed)
        return Placeholder;
    if (m_creating)
        return Progress;
    // The content outlives expiry, so an expired code stays on the tile while the text asks for a
    // refresh.
    return isBlank(m_content) ? Placeholder : Code;
}

QString DesktopQrLogin::statusText() const
{
    // The first match wins: without agreement neither an expiry nor an error is mentioned.
    if (!m_agreed)
        return QStringLiteral("请先阅读并同意用户协议和隐私政策");
    if (m_confirming)
        return QStringLiteral("登录确认中...");
    if (m_status == QLatin1String("expired"))
        return QStringLiteral("二维码已过期，请点击右上角刷新");
    if (m_error)
        return *m_error;
    return QStringLiteral("二维码有效期 2 分钟");
}

DesktopQrLogin::Tone DesktopQrLogin::statusTone() const
{
    if (m_agreed && m_confirming)
        return Busy;
    if (!m_agreed || m_status == QLatin1String("expired") || m_error)
        return Warning;
    return Hint;
}

bool DesktopQrLogin::isPolling() const
{
    return m_timer.isActive();
}

void DesktopQrLogin::open(bool agreed)
{
    m_timer.cancel();
    m_open = true;
    m_agreed = agreed;
    m_error.reset();
    if (m_agreed)
        createDesktopQrLogin();
    Q_EMIT changed();
}

void DesktopQrLogin::close()
{
    m_timer.cancel();
    m_open = false;
    // Raises the generation, so a create or poll still in flight changes nothing when it returns.
    reset();
    Q_EMIT changed();
}

void DesktopQrLogin::setAgreed(bool agreed)
{
    m_agreed = agreed;
    if (m_open) {
        if (!agreed) {
            m_timer.cancel();
            reset();
        } else if (isBlank(m_content) && !m_creating) {
            // Agreeing fetches a ticket only when no code is held and none is on its way.
            createDesktopQrLogin();
        }
    }
    Q_EMIT changed();
}

void DesktopQrLogin::reset()
{
    ++m_generation;
    m_creating = false;
    m_confirming = false;
    m_status = QStringLiteral("idle");
    m_ticket.reset();
    m_secret.reset();
    m_content.reset();
    m_error.reset();
}

void DesktopQrLogin::refresh()
{
    if (refreshEnabled())
        createDesktopQrLogin();
}

void DesktopQrLogin::createDesktopQrLogin()
{
    m_timer.cancel();
    // reset() goes before the fields set below, which it would clear, and yields the generation
    // that create() receives.
    reset();
    m_creating = true;
    m_status = QStringLiteral("loading");
    Q_EMIT changed();
    // Not awaited: a QCoro task starts at once and runs on by itself.
    create(m_generation);
}

QCoro::Task<> DesktopQrLogin::create(int generation)
{
    // The object may be deleted during the await; the pointer then reads null, and no member may
    // be touched.
    QPointer<DesktopQrLogin> self(this);
    boost::json::object body;
    body["device_id"] = jsonText(DeviceService::getDeviceId().value_or(QString()));
    body["device_type"] = jsonText(PlatformUtils::deviceType());
    body["device_name"] = jsonText(DeviceService::getDeviceName());
    // The local copy keeps the client alive through the await even if this object goes.
    const std::shared_ptr<ApiClient> client = m_client;
    const ApiResponse<> response = co_await client->post("/auth/qr-login/create", boost::json::value(std::move(body)));
    // A reply for a ticket the user has since dropped or replaced changes nothing.
    if (!self || generation != m_generation)
        co_return;
    if (!response.isSuccess() || !response.data() || response.data()->is_null()) {
        failCreate(response.message().isEmpty() ? kCreateFailed : response.message());
        co_return;
    }
    if (!response.data()->is_object()) {
        failCreate(kCreateFailed);
        co_return;
    }
    const json::JsonFields fields(response.data()->get_object());
    std::optional<QString> content = textField(fields, "qr_text");
    // A text no QR symbol can hold (too long) cannot be scanned: the ticket is of no use.
    if (!isBlank(content) && !QrCode::encode(*content)) {
        failCreate(kCreateFailed);
        co_return;
    }
    m_ticket = textField(fields, "ticket");
    m_secret = textField(fields, "secret");
    m_content = std::move(content);
    // A missing status counts as pending here, but as expired in poll().
    m_status = textField(fields, "status").value_or(QStringLiteral("pending"));
    m_creating = false;
    Q_EMIT changed();
    startDesktopQrPolling();
}

void DesktopQrLogin::failCreate(QString error)
{
    m_creating = false;
    m_status = QStringLiteral("error");
    m_error = std::move(error);
    Q_EMIT changed();
}

void DesktopQrLogin::startDesktopQrPolling()
{
    m_timer.cancel();
    // Status requests need both ticket and secret; if either is blank, no timer runs and the state
    // stays as create() left it.
    if (isBlank(m_ticket))
        return;
    if (!isBlank(m_secret))
        scheduleTick();
}

void DesktopQrLogin::scheduleTick()
{
    // Ticks keep their 2 s rhythm whatever a request takes.
    m_timer.start(kPollInterval, [this] {
        // The next tick is set first, so a cancel() made while polling stops it; the other way
        // round, the tick would be set again after the cancel.
        scheduleTick();
        pollDesktopQrStatus();
    });
}

void DesktopQrLogin::pollDesktopQrStatus()
{
    if (m_confirming || isBlank(m_ticket) || isBlank(m_secret))
        return;
    // One status request at a time: the REST client would join an identical GET anyway, and
    // two answers for one ticket could both say "confirmed".
    if (m_pollOut == m_generation)
        return;
    m_pollOut = m_generation;
    poll(m_generation, *m_ticket, *m_secret);
}

QCoro::Task<> DesktopQrLogin::poll(int generation, QString ticket, QString secret)
{
    QPointer<DesktopQrLogin> self(this);
    const ApiPath path{QStringLiteral("auth"), QStringLiteral("qr-login"), QStringLiteral("status"), ticket};
    QueryParameters query{{QStringLiteral("secret"), std::move(secret)}};
    const std::shared_ptr<ApiClient> client = m_client;
    const ApiResponse<> response = co_await client->get(path, std::move(query));
    if (!self)
        co_return;
    // The mark is a generation, not a flag: a request out for generation 3 does not hold up
    // generation 4, and its late reply leaves the mark of 4 alone.
    if (m_pollOut == generation)
        m_pollOut.reset();
    // Only an answer about the ticket shown now, before a confirmation began, counts.
    if (generation != m_generation || m_confirming || m_ticket != ticket)
        co_return;
    // A failed or unreadable answer changes nothing; the timer still runs, so the next tick asks
    // again.
    if (!response.isSuccess() || !response.data() || !response.data()->is_object())
        co_return;
    const json::JsonFields fields(response.data()->get_object());
    const QString status = textField(fields, "status").value_or(QStringLiteral("expired"));
    if (status == QLatin1String("expired")) {
        m_timer.cancel();
        m_status = status;
        Q_EMIT changed();
    } else if (status == QLatin1String("confirmed")) {
        const QString token = textField(fields, "token").value_or(QString());
        if (token.isEmpty())
            co_return; // the next tick asks again
        // Polling stops and m_confirming is set before confirm() starts, so no further status
        // answer for this ticket begins a second sign-in.
        m_timer.cancel();
        m_confirming = true;
        m_status = status;
        m_error.reset();
        Q_EMIT changed();
        confirm(generation, token);
    }
}

QCoro::Task<> DesktopQrLogin::confirm(int generation, QString token)
{
    QPointer<DesktopQrLogin> self(this);
    const std::shared_ptr<AuthService> auth = m_auth;
    const bool signedIn = co_await auth->loginWithToken(std::move(token));
    if (!self)
        co_return;
    // Handled before the generation test: the sign-in has taken effect even if the ticket was
    // dropped meanwhile.
    if (signedIn) {
        if (m_signedIn)
            m_signedIn();
        co_return;
    }
    // A failure matters only to the ticket it came from; polling stays stopped, so going on takes
    // a new ticket.
    if (generation != m_generation)
        co_return;
    m_confirming = false;
    m_status = QStringLiteral("error");
    m_error = QStringLiteral("二维码登录失败，请刷新后重试");
    Q_EMIT changed();
}

} // namespace lanmere
