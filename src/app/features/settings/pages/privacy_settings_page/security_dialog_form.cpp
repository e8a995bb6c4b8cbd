/*
 * Common ground of the privacy page's dialogs: the message bar, the confirmation, the open flag
 * and the request for a code. A form hands requestCode() one of AuthService's methods; it marks
 * the form as sending and leaves sendCode() to show the reply and clear the mark. setServices()
 * has to come first, since services() dereferences the pointer that attached() tests.
 */
#include "features/settings/pages/privacy_settings_page/security_dialog_form.h"

#include "core/services/api/auth_service.h"
#include "core/utils/detached_task.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

void PrivacyPageServices::bar(const QString &text) const
{
    bars->showPlain({text, PlainSnackBar::kDefaultTime, {}, SnackBarForm::bottomEdge});
}

QCoro::Task<bool> PrivacyPageServices::confirm(QString title, QString message, QString confirmText, const char *name) const
{
    constexpr int kConfirmButton = 1;
    // Kept in the coroutine's frame, so that the wait below does not depend on this object's own
    // reference.
    const std::shared_ptr<AppDialogs> shown = dialogs;
    const QByteArray cancelName = QByteArray(name) + "Cancel";
    const QByteArray confirmName = QByteArray(name) + "Confirm";
    const int dialog = shown->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), title},
         {QStringLiteral("message"), message},
         {QStringLiteral("buttons"),
          QVariantList{appDialogButton(QStringLiteral("取消"), "reject", cancelName.constData()),
                       appDialogButton(confirmText, "destructive", confirmName.constData())}}});
    QCoro::Task<int> answering = shown->result(dialog);
    const int answer = co_await std::move(answering);
    // The confirming button is second in the list, so index 1; any other answer counts as no.
    co_return answer == kConfirmButton;
}

SecurityDialogForm::SecurityDialogForm(QObject *parent) : QObject(parent) {}

void SecurityDialogForm::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    Q_EMIT openChanged();
}

void SecurityDialogForm::requestCode(QCoro::Task<ApiResponse<>> (AuthService::*request)())
{
    // A press while a request runs is dropped, so a form has one running at a time.
    if (!attached() || m_sending)
        return;
    m_sending = true;
    Q_EMIT changed();
    AuthService &auth = *services().auth;
    startDetached(sendCode(this, (auth.*request)()));
}

QCoro::Task<> SecurityDialogForm::sendCode(Self self, QCoro::Task<ApiResponse<>> request)
{
    const ApiResponse<> reply = co_await std::move(request);
    if (!self)
        co_return;
    self->services().bar(reply.message());
    // Cleared whether the reply is a success or not, so a code can be asked for again.
    self->m_sending = false;
    Q_EMIT self->changed();
}

} // namespace lanmere
