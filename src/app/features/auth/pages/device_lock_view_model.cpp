/*
 * Runs one device-lock challenge: verify() sends the trimmed code and either ends the challenge
 * through finish() or frees the dialog for another try, while cancel() ends it without a request.
 */
#include "device_lock_view_model.h"

#include "core/services/api/auth_service.h"

namespace lanmere {

DeviceLockViewModel::DeviceLockViewModel(std::shared_ptr<AuthService> auth, QString verifyTicket, QObject *parent)
    : ViewModel(parent), m_auth(std::move(auth)), m_verifyTicket(std::move(verifyTicket))
{
}

DeviceLockViewModel::~DeviceLockViewModel() = default;

void DeviceLockViewModel::verify(const QString &code)
{
    if (busy() || m_finished)
        return;
    const QString trimmed = code.trimmed();
    if (trimmed.size() < kCodeMinLength) {
        setError(QStringLiteral("请输入正确的验证码"));
        return;
    }
    setBusy(true);
    setError(QString());
    run(m_auth->verifyDeviceLockLogin(trimmed, m_verifyTicket), [this](ApiResponse<> response) {
        if (response.isSuccess()) {
            // Busy stays set after a pass, so a late cancel() or a second verify() does nothing
            // while the dialog goes away; a refusal clears it so the user can try again.
            finish(true);
            return;
        }
        setBusy(false);
        setError(response.message().isEmpty() ? QStringLiteral("验证失败") : response.message());
    });
}

void DeviceLockViewModel::cancel()
{
    if (!busy())
        finish(false);
}

void DeviceLockViewModel::finish(bool verified)
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(verified);
}

} // namespace lanmere
