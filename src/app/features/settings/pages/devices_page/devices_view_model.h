#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"
#include "features/settings/pages/devices_page/device_info.h"
#include "features/settings/pages/devices_page/device_session_row.h"

namespace lanmere {

class ApiClient;
class AppDialogs;
class AppRouter;
class AppSnackBar;
class AuthService;

// The account's sessions: this device, every other session with its address and last
// activity, ending one or all of them, linking a new device through the scanner, and signing
// out. A load that fails or is refused leaves what was shown; the first one ends with the
// default device. A session leaves the list only once the server has ended it.
class DevicesViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant texts READ texts NOTIFY changed)
    // The first load runs: the page is one spinner.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A load runs (the first or a pull).
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed)
    Q_PROPERTY(QString currentSubtitle READ currentSubtitle NOTIFY changed)
    // One role, "row": a DeviceSessionRow per other session.
    Q_PROPERTY(QAbstractItemModel *sessions READ sessions CONSTANT)
    Q_PROPERTY(int sessionCount READ sessionCount NOTIFY changed)
    // "2 台设备".
    Q_PROPERTY(QString sessionCountText READ sessionCountText NOTIFY changed)
    Q_PROPERTY(bool loggingOut READ loggingOut NOTIFY changed)
public:
    static const QUrl kLogoutDialog;
    static const QString kChickAnimation; // the sign-out dialog's looping animation

    explicit DevicesViewModel(QObject *parent = nullptr);
    ~DevicesViewModel() override;

    QVariant texts() const;
    bool loading() const { return m_loading; }
    bool refreshing() const { return m_refreshing; }
    QString currentTitle() const;
    QString currentSubtitle() const;
    QAbstractItemModel *sessions() { return &m_rows; }
    int sessionCount() const { return int(m_rows.items().size()); }
    QString sessionCountText() const;
    bool loggingOut() const { return m_loggingOut; }

    // The sessions as the page holds them, and the one shown as this device.
    const QList<DeviceInfo> &devices() const { return m_devices; }
    // None until a load has listed the sessions.
    const std::optional<DeviceInfo> &currentDevice() const { return m_current; }

    // Pull-to-refresh: the list again, without the page's spinner; nothing while a load runs.
    Q_INVOKABLE void refresh();
    // A session's row or its close button: asks, then ends that session.
    Q_INVOKABLE void terminate(const QString &deviceId);
    // A row swiped away: asks once more, then as terminate(). Unless the session ends, the row
    // hears swipeReturned() and comes back.
    Q_INVOKABLE void swipeTerminate(const QString &deviceId);
    Q_INVOKABLE void terminateAll();
    Q_INVOKABLE void linkDevice();
    // The sign-out row: asks in the sign-out dialog; nothing while signing out.
    Q_INVOKABLE void logout();

Q_SIGNALS:
    void changed();
    void swipeReturned(const QString &deviceId);

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;
    void onFirstFrameShown() override;

private:
    using Self = QPointer<DevicesViewModel>;

    void setLoaded(QList<DeviceInfo> devices);
    void showDevices();
    void setRefreshing(bool refreshing);
    void showBar(const QString &text);
    void showFailure(const QString &fixedText, const QString &errorText);
    // The page is still on the router's stack (as itself, or inside the shell that embeds it).
    bool stillShown() const;
    QCoro::Task<int> ask(QString title, QString message, QString cancel, QString confirm, const char *confirmName);

    static QCoro::Task<> load(Self self);
    static QCoro::Task<> loadVersion(Self self);
    static QCoro::Task<> endSession(Self self, QString deviceId, bool swiped);
    static QCoro::Task<> endOtherSessions(Self self);
    static QCoro::Task<> askLogout(Self self);
    static QCoro::Task<> performLogout(Self self);

    std::shared_ptr<ApiClient> m_api;
    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<AppSnackBar> m_bars;
    std::shared_ptr<AppDialogs> m_dialogs;
    std::shared_ptr<AuthService> m_auth;
    DiffListModel<DeviceSessionRow> m_rows;
    QList<DeviceInfo> m_devices;
    std::optional<DeviceInfo> m_current;
    QString m_versionText;
    std::optional<quint64> m_shownOn;
    bool m_loading = true;
    bool m_refreshing = false;
    bool m_loggingOut = false;
};

} // namespace lanmere
