#pragma once

#include "core/utils/scheduler.h"
#include "features/settings/pages/privacy_settings_page/security_dialog_form.h"

namespace lanmere {

// "短信修改登录密码": a code by text message and the new password twice. A change the server
// took signs the user out, once the key backup is under the new password (or has had its
// time), so a new installation can still read the older encrypted messages.
class PasswordChangeForm : public lanmere::SecurityDialogForm
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the privacy page gives its dialogs")
    Q_PROPERTY(QString code MEMBER m_code NOTIFY changed)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY changed)
    Q_PROPERTY(QString confirmation MEMBER m_confirmation NOTIFY changed)
    // The change is sent: both buttons are disabled and the second reads "提交中...".
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
public:
    static constexpr Scheduler::Duration kBackupWait{15000};

    using SecurityDialogForm::SecurityDialogForm;

    bool submitting() const { return m_submitting; }

    void show();
    void sendCode() override;
    Q_INVOKABLE void submit();
    void cancel() override;

private:
    static QCoro::Task<> change(Self self, QString code, QString password);

    QString m_code;
    QString m_password;
    QString m_confirmation;
    bool m_submitting = false;
};

} // namespace lanmere
