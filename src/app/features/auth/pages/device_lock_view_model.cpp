#include "device_lock_view_model.h"

#include <QPointer>

#include "core/services/api/auth_service.h"

namespace lanmere {

DeviceLockViewModel::DeviceLockViewModel(std::shared_ptr<AuthService> auth, QString verifyTicket, QObject *parent)
    : QObject(parent), m_auth(std::move(auth)), m_verifyTicket(std::move(verifyTicket))
{
}

DeviceLockViewModel::~DeviceLockViewModel() = default;

void DeviceLockViewModel::verify(const QString &code)
{
    if (m_submitting || m_finished)
        return;
    const QString trimmed = code.trimmed();
    if (trimmed.size() < kCodeMinLength) {
        m_error = QStringLiteral("请输入正确的验证码");
        Q_EMIT changed();
        return;
    }
    m_submitting = true;
    m_error.clear();
    Q_EMIT changed();
    submit(trimmed);
}

void DeviceLockViewModel::cancel()
{
    if (!m_submitting)
        finish(false);
}

QCoro::Task<> DeviceLockViewModel::submit(QString code)
{
    QPointer<DeviceLockViewModel> self(this);
    const std::shared_ptr<AuthService> auth = m_auth;
    const ApiResponse<> response = co_await auth->verifyDeviceLockLogin(std::move(code), m_verifyTicket);
    if (!self)
        co_return;
    if (response.isSuccess()) {
        finish(true);
        co_return;
    }
    m_submitting = false;
    m_error = response.message().isEmpty() ? QStringLiteral("验证失败") : response.message();
    Q_EMIT changed();
}

void DeviceLockViewModel::finish(bool verified)
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(verified);
}

} // namespace lanmere
