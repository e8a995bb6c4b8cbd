#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/ui/view_model.h"
#include "features/settings/pages/device_login_confirm_page/login_ticket_info.h"

namespace lanmere {

class ApiClient;
class AppSnackBar;

// The signed-in side of a desktop QR sign-in: reads the scanned ticket's status and the
// device asking, and confirms only when the user taps "确认登录" in the confirmation view, one
// request per tap. Closes with true only once the server accepted; the back arrow closes it
// without a result. It never polls: the status is read when the page opens and on "重试".
class DeviceLoginConfirmViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString ticketId READ ticketId WRITE setTicketId NOTIFY ticketIdChanged)
    // Which of the card's five views shows: "loading", "error" (the view model's error),
    // "expired", "confirmed", "confirm".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(bool confirming READ confirming NOTIFY changed)
    Q_PROPERTY(QString deviceGlyph READ deviceGlyph NOTIFY changed)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY changed)
    Q_PROPERTY(QString deviceType READ deviceType NOTIFY changed)
    // Empty: no address tile.
    Q_PROPERTY(QString deviceIp READ deviceIp NOTIFY changed)
public:
    explicit DeviceLoginConfirmViewModel(QObject *parent = nullptr);
    ~DeviceLoginConfirmViewModel() override;

    QString ticketId() const { return m_ticketId; }
    void setTicketId(const QString &ticketId);

    QString view() const;
    bool confirming() const { return m_confirming; }
    QString deviceGlyph() const { return info().glyph(); }
    QString deviceName() const { return info().displayName(); }
    QString deviceType() const { return info().typeText(); }
    QString deviceIp() const { return info().deviceIp; }

    // "重试": the status again (never the confirmation).
    Q_INVOKABLE void reload();
    // "确认登录": only from the confirmation view, one request at a time.
    Q_INVOKABLE void confirm();
    // "取消", "返回", "关闭": closes with false.
    Q_INVOKABLE void decline();

Q_SIGNALS:
    void ticketIdChanged();
    void changed();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    using Self = QPointer<DeviceLoginConfirmViewModel>;

    LoginTicketInfo info() const { return m_info.value_or(LoginTicketInfo{}); }
    static QCoro::Task<> loadTicketInfo(Self self);
    static QCoro::Task<> confirmLogin(Self self);

    std::shared_ptr<ApiClient> m_api;
    std::shared_ptr<AppSnackBar> m_bars;
    QString m_ticketId;
    bool m_loading = true;
    bool m_confirming = false;
    QString m_status = QStringLiteral("pending");
    std::optional<LoginTicketInfo> m_info;
};

} // namespace lanmere
