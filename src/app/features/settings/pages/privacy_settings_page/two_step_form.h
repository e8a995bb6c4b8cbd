#pragma once

#include "features/settings/pages/privacy_settings_page/security_dialog_form.h"

namespace lanmere {

// Two-step verification: turning it on asks for its password (and an optional hint) and
// turns on only once the server took it; turning it off asks first and sends nothing.
class TwoStepForm : public lanmere::SecurityDialogForm
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the privacy page gives its dialogs")
    Q_PROPERTY(QString password MEMBER m_password NOTIFY changed)
    Q_PROPERTY(QString confirmation MEMBER m_confirmation NOTIFY changed)
    Q_PROPERTY(QString hint MEMBER m_hint NOTIFY changed)
public:
    static constexpr char kPath[] = "/user/two-step";
    static const QString kHintKey; // "two_step_password_hint"

    using SecurityDialogForm::SecurityDialogForm;

    // The switch moved: on opens the password dialog, off the confirmation.
    void change(bool on);
    Q_INVOKABLE void submit();

private:
    static QCoro::Task<> turnOn(Self self, QString password, QString hint);
    static QCoro::Task<> askTurnOff(Self self);

    QString m_password;
    QString m_confirmation;
    QString m_hint;
};

} // namespace lanmere
