#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/api/auth_service.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"

namespace lanmere {

class ApiClient;

// The signed-in user's card at the top of the settings home: who they are, their name colour
// and emoji status. A tap opens the own-profile editor; the status sheet sets or clears the
// status. Follows every change of the session.
class ProfileCardViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    // The nickname, else the user name; "未登录" without a user.
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    // "@" + the user name; empty when there is none.
    Q_PROPERTY(QString handle READ handle NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(QString userId READ userId NOTIFY changed)
    Q_PROPERTY(QString nicknameColor READ nicknameColor NOTIFY changed)
    Q_PROPERTY(QString emojiStatus READ emojiStatus NOTIFY changed)
    Q_PROPERTY(QString sheetTitle READ sheetTitle CONSTANT)
    Q_PROPERTY(QString clearText READ clearText CONSTANT)
public:
    explicit ProfileCardViewModel(QObject *parent = nullptr);
    ~ProfileCardViewModel() override;

    bool signedIn() const;
    QString displayName() const;
    QString handle() const;
    QString avatarUrl() const;
    QString userId() const;
    QString nicknameColor() const;
    QString emojiStatus() const;
    QString sheetTitle() const { return QStringLiteral("设置表情状态"); }
    QString clearText() const { return QStringLiteral("清除"); }

    // The card's tap: the profile editor in the shell's right panel when embedded, else
    // routed over the whole window.
    Q_INVOKABLE void openProfile();
    // The status sheet opens.
    Q_INVOKABLE void statusSheetOpening();
    // A pick of the panel: true when it becomes the status (the view closes the sheet, then
    // it is sent); false for a pick that is no status (the sheet stays, nothing is sent).
    Q_INVOKABLE bool pickStatus(const QString &code);
    // "清除": sends an empty status.
    Q_INVOKABLE void clearStatus();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    const User *user() const;
    void send(const QString &code);

    StateFeed<AuthService> m_session;
};

} // namespace lanmere
