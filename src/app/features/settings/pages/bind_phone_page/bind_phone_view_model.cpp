/*
 * Runs the phone-binding form. attach() collects the services and follows the system settings;
 * after that the followed settings, m_loading and m_countdown decide which presses take effect.
 * sendCode() and bind() share one shape: check, raise the loading mark, send, lower the mark in
 * the reply, show a message. An accepted send goes on to the countdown, an accepted bind to
 * finishBinding(). Apart from the two text fields, the properties are all announced by the one
 * changed() signal, so a change to any state behind them has to emit it.
 */
#include "features/settings/pages/bind_phone_page/bind_phone_view_model.h"

#include <limits>

#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"
#include "features/auth/auth_input_filters.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

constexpr qsizetype kUnlimited = std::numeric_limits<qsizetype>::max();

} // namespace

BindPhoneViewModel::BindPhoneViewModel(QObject *parent) : ViewModel(parent) {}

BindPhoneViewModel::~BindPhoneViewModel() = default;

void BindPhoneViewModel::attach(ProviderContainer &container)
{
    m_auth = container.read(authServiceProvider);
    m_router = container.read(appRouterProvider);
    m_bars = container.read(appSnackBarProvider);
    m_timer = std::make_unique<SingleTimer>(container.scheduler());
    m_settings.follow(container, systemSettingsProvider, this, [this] { Q_EMIT changed(); });
}

void BindPhoneViewModel::onInputsReady()
{
    m_hasPageBelow = m_router->canPop();
    Q_EMIT changed();
}

void BindPhoneViewModel::setPhone(const QString &text)
{
    setField(m_phone, text, auth_input::digitsOnly(text, kUnlimited), &BindPhoneViewModel::phoneChanged);
}

void BindPhoneViewModel::setCode(const QString &text)
{
    setField(m_code, text, auth_input::digitsOnly(text, kUnlimited), &BindPhoneViewModel::codeChanged);
}

bool BindPhoneViewModel::smsReady() const
{
    // Guards the dereference below: with no notifier followed there is no state to read, and the
    // answer is "not ready".
    if (!m_settings.isFollowing())
        return false;
    const SystemSettingsState &state = m_settings->state();
    return state.settings && !state.failure && state.settings->smsBindReady;
}

QString BindPhoneViewModel::sendButtonText() const
{
    // 60 gives "60s" and 1 gives "1s"; at 0 the label returns, matching the test in sendCode()
    // that lets a press through again.
    return m_countdown >= 1 ? QString::number(m_countdown) + u's' : QStringLiteral("获取验证码");
}

void BindPhoneViewModel::sendCode()
{
    if (!canPress())
        return;
    const QString phone = m_phone.trimmed();
    // Tested before the countdown, so an empty field gets its message even while the seconds run.
    if (phone.isEmpty()) {
        showMessage(QStringLiteral("请输入手机号"));
        return;
    }
    if (m_countdown >= 1)
        return;
    // Raised before the request leaves: canPress() turns false, and a second press of either
    // button is dropped until the reply lowers the mark.
    setLoading(true);
    run(m_auth->sendPhoneBindCode(phone), [this](ApiResponse<> reply) {
        setLoading(false);
        if (!reply.isSuccess()) {
            showMessage(reply.message());
            return;
        }
        showMessage(QStringLiteral("验证码已发送"));
        // Only an accepted send starts the wait; after a refusal the user can press again at once.
        startCountdown();
    });
}

void BindPhoneViewModel::bind()
{
    if (!canPress())
        return;
    const QString phone = m_phone.trimmed();
    const QString code = m_code.trimmed();
    if (phone.isEmpty() || code.isEmpty()) {
        showMessage(QStringLiteral("请填写手机号和验证码"));
        return;
    }
    setLoading(true);
    run(m_auth->bindPhone(phone, code), [this](ApiResponse<> reply) {
        setLoading(false);
        if (!reply.isSuccess()) {
            showMessage(reply.message());
            return;
        }
        showMessage(QStringLiteral("绑定成功"));
        finishBinding();
    });
}

void BindPhoneViewModel::finishBinding()
{
    // Asks the router afresh, since m_hasPageBelow holds the answer from when the inputs became
    // ready.
    if (m_router->canPop())
        close(true);
    else
        m_router->go(QStringLiteral("/home"));
}

void BindPhoneViewModel::startCountdown()
{
    m_countdown = kCountdownSeconds;
    Q_EMIT changed();
    m_timer->start(kTick, [this] { tick(); });
}

void BindPhoneViewModel::tick()
{
    --m_countdown;
    Q_EMIT changed();
    // Each tick arms the next one, so the chain ends by itself: from 60 the first tick shows 59,
    // the sixtieth reaches 0 and arms nothing.
    if (m_countdown > 0)
        m_timer->start(kTick, [this] { tick(); });
}

void BindPhoneViewModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT changed();
}

void BindPhoneViewModel::showMessage(const QString &text)
{
    m_bars->showPlain({text, PlainSnackBar::kDefaultTime, {}, SnackBarForm::bottomEdge});
}

} // namespace lanmere
