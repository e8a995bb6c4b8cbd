#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/services/api/api_response.h"

namespace lanmere {

class ApiClient;
class AppDialogs;
class AppRouter;
class AppSnackBar;
class AuthService;
class PrivacySettingsService;
class ProviderContainer;

// What the privacy page's dialogs work with, taken from the page's container.
struct PrivacyPageServices
{
    ProviderContainer *container = nullptr;
    std::shared_ptr<PrivacySettingsService> service;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<AuthService> auth;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;

    // The page's plain bar at the bottom, for 4 s.
    void bar(const QString &text) const;
    // The kit's dialog with "取消" and a red confirming button (named `name` + "Cancel" and
    // + "Confirm"); true when the second was chosen.
    QCoro::Task<bool> confirm(QString title, QString message, QString confirmText, const char *name) const;
};

// One dialog of the privacy page: its fields and flags live here while it is open, and its
// flow decides when it closes (an invalid entry keeps it open with a bar). The page's view model
// owns it; work that ends after the page is gone does nothing more.
class SecurityDialogForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the privacy page gives its dialogs")
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    // A code request runs: the code button reads "发送中..." and is disabled.
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
public:
    explicit SecurityDialogForm(QObject *parent = nullptr);
    void setServices(std::shared_ptr<const PrivacyPageServices> services) { m_services = std::move(services); }

    bool isOpen() const { return m_open; }
    const PrivacyPageServices &services() const { return *m_services; }
    bool attached() const { return m_services != nullptr; }
    // Held across a wait that may outlive the form.
    std::shared_ptr<const PrivacyPageServices> sharedServices() const { return m_services; }
    bool sending() const { return m_sending; }

    // Esc, a click beside it, "取消": closes unless its work forbids it.
    Q_INVOKABLE virtual void cancel() { setOpen(false); }
    // The code button, in the dialogs that have one.
    Q_INVOKABLE virtual void sendCode() {}

Q_SIGNALS:
    void openChanged();
    void changed();

protected:
    using Self = QPointer<SecurityDialogForm>;

    void setOpen(bool open);
    // The code button: asks for a code by text message, then bars the reply's message.
    void requestCode(QCoro::Task<ApiResponse<>> (AuthService::*request)());

private:
    static QCoro::Task<> sendCode(Self self, QCoro::Task<ApiResponse<>> request);

    std::shared_ptr<const PrivacyPageServices> m_services;
    bool m_open = false;
    bool m_sending = false;
};

} // namespace lanmere
