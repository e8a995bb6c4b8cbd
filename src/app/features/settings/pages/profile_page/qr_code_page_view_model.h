#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/api/auth_service.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"

namespace lanmere {

class AppSnackBar;

// The signed-in user's QR code over the page it was opened from: the card follows the session
// while it is open. Besides closing, it only copies "@" and the user name; "分享" and
// "保存图片" close it too.
class QRCodePageViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString username READ username NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    // "quorvel://user/" + uuid; empty without a signed-in user or uuid.
    Q_PROPERTY(QString payload READ payload NOTIFY changed)
public:
    explicit QRCodePageViewModel(QObject *parent = nullptr);

    QString displayName() const;
    QString username() const;
    QString avatarUrl() const;
    QString payload() const;

    Q_INVOKABLE void copyUsername();
    // "分享" and "保存图片": a medium tick, then closes like the close button.
    Q_INVOKABLE void closeFromAction();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    const User *user() const;

    StateFeed<AuthService> m_session;
    std::shared_ptr<AppSnackBar> m_bars;
};

} // namespace lanmere
