/*
 * Turns two-step verification on and off. For on, change() empties the fields and opens the
 * dialog, submit() checks them and closes it, and turnOn() posts the digest, keeps the hint and a
 * local digest, and then tells the settings service. For off, askTurnOff() needs only a
 * confirmation. Both coroutines run detached, so after a wait they test `self` before touching the
 * form.
 */
#include "features/settings/pages/privacy_settings_page/two_step_form.h"

#include <boost/json/object.hpp>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/services/api/api_client.h"
#include "core/utils/detached_task.h"
#include "features/settings/pages/privacy_settings_page/privacy_settings_service.h"
#include "features/settings/pages/privacy_settings_page/secret_digest.h"

namespace lanmere {

namespace {

// Compared with QString::size(), which counts UTF-16 units: a character outside the basic plane
// counts as two.
constexpr int kTwoStepMinimum = 6;

} // namespace

const QString TwoStepForm::kHintKey = QStringLiteral("two_step_password_hint");

void TwoStepForm::change(bool on)
{
    if (!attached())
        return;
    if (!on) {
        startDetached(askTurnOff(this));
        return;
    }
    // submit() leaves the hint and cancelling leaves all three fields, so they are emptied at each
    // opening.
    m_password.clear();
    m_confirmation.clear();
    m_hint.clear();
    Q_EMIT changed();
    setOpen(true);
}

void TwoStepForm::submit()
{
    if (!attached() || !isOpen())
        return;
    // Taken as typed: six blanks are a password.
    if (m_password.size() < kTwoStepMinimum) {
        services().bar(QStringLiteral("密码至少6位"));
        return;
    }
    if (m_password != m_confirmation) {
        services().bar(QStringLiteral("两次密码不一致"));
        return;
    }
    // Takes the password out of the field in one step. The dialog closes before the server
    // answers, so after a refusal the password has to be typed again.
    const QString password = std::exchange(m_password, QString());
    m_confirmation.clear();
    setOpen(false);
    startDetached(turnOn(this, password, m_hint));
}

QCoro::Task<> TwoStepForm::turnOn(Self self, QString password, QString hint)
{
    boost::json::object body;
    body["password_hash"] = jsonText(passwordWireDigest(password));
    body["hint"] = jsonText(hint);
    // Own reference to the client, since the form may be destroyed while the post is awaited.
    const std::shared_ptr<ApiClient> api = self->services().api;
    const ApiResponse<> reply = co_await api->post(kPath, std::move(body));
    if (!self)
        co_return;
    if (!reply.isSuccess()) {
        self->services().bar(reply.message().isEmpty() ? QStringLiteral("操作失败，请重试") : reply.message());
        co_return;
    }
    // Kept only once the server has it; an empty hint leaves an earlier one.
    if (!hint.isEmpty())
        Platform::preferences().setString(kHintKey, hint);
    QCoro::Task<bool> keeping = keepSecretDigest(Platform::secureStore(), QString::fromLatin1(kTwoStepPasswordKey), password);
    // The result is not used: the server has already accepted, so the switch turns on even when
    // nothing could be kept here.
    co_await std::move(keeping);
    if (!self)
        co_return;
    self->services().service->updateTwoStep(true);
    self->services().bar(QStringLiteral("已开启两步验证"));
}

QCoro::Task<> TwoStepForm::askTurnOff(Self self)
{
    // confirm() runs on this object, so it is held until the dialog is answered, even if the form
    // goes first.
    const std::shared_ptr<const PrivacyPageServices> services = self->sharedServices();
    QCoro::Task<bool> asking = services->confirm(QStringLiteral("关闭两步验证"),
                                                 QStringLiteral("确定要关闭两步验证吗？这将降低账号的安全性。"),
                                                 QStringLiteral("关闭"), "twoStepOff");
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    // The kept digest and hint stay.
    self->services().service->updateTwoStep(false);
    self->services().bar(QStringLiteral("已关闭两步验证"));
}

} // namespace lanmere
