#pragma once

#include "features/settings/pages/privacy_settings_page/security_dialog_form.h"

namespace lanmere {

// Deleting the account: a warning, then "DELETE" typed out and a code by text message. A
// deletion the server took clears every preference of the client and the kept secrets before
// signing out; a refused one clears nothing.
class AccountDeletionForm : public lanmere::SecurityDialogForm
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the privacy page gives its dialogs")
    Q_PROPERTY(QString confirmWord MEMBER m_confirmWord NOTIFY changed)
    Q_PROPERTY(QString code MEMBER m_code NOTIFY changed)
    // The request runs: the page shows the modal progress dialog.
    Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
public:
    static constexpr char kPath[] = "/user/account";

    using SecurityDialogForm::SecurityDialogForm;

    bool deleting() const { return m_deleting; }

    // The first confirmation; "继续" opens this dialog.
    void start();
    void sendCode() override;
    Q_INVOKABLE void submit();

private:
    static QCoro::Task<> warn(Self self);
    static QCoro::Task<> deleteAccount(Self self, QString code);
    static QCoro::Task<> clearClientData();

    QString m_confirmWord;
    QString m_code;
    bool m_deleting = false;
};

} // namespace lanmere
