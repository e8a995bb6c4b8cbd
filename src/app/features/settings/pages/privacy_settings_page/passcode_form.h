#pragma once

#include "features/settings/pages/privacy_settings_page/security_dialog_form.h"

namespace lanmere {

// The app-lock passcode dialog: set it, change it, or (when the lock is on) remove it. The
// passcode is kept only as a salted digest in the secure store.
class PasscodeForm : public lanmere::SecurityDialogForm
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the privacy page gives its dialogs")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The lock was on when the dialog opened: "移除密码" is offered.
    Q_PROPERTY(bool removable READ removable NOTIFY changed)
    Q_PROPERTY(QString passcode MEMBER m_passcode NOTIFY changed)
    Q_PROPERTY(QString confirmation MEMBER m_confirmation NOTIFY changed)
public:
    using SecurityDialogForm::SecurityDialogForm;

    QString title() const;
    bool removable() const { return m_removable; }

    void show();
    Q_INVOKABLE void submit();
    Q_INVOKABLE void remove();

private:
    static QCoro::Task<> save(Self self, QString passcode);
    static QCoro::Task<> forget(Self self);

    bool m_removable = false;
    QString m_passcode;
    QString m_confirmation;
};

} // namespace lanmere
