#pragma once

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/ui/view_model.h"

namespace lanmere {

class AppRouter;
class AuthService;
class UsernameAvailability;

// Registration in two steps: the account (user name with its live availability check,
// password twice), then the profile (nickname, optional avatar picture, invite code, the
// agreement), then the account is created and signed in and the picked picture uploaded.
// (The base is written qualified: the QML type registration only finds a base by its full
// name.)
class RegisterViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY confirmPasswordChanged)
    Q_PROPERTY(QString nickname READ nickname WRITE setNickname NOTIFY nicknameChanged)
    Q_PROPERTY(QString inviteCode READ inviteCode WRITE setInviteCode NOTIFY inviteCodeChanged)
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(bool agreedToTerms READ agreedToTerms WRITE setAgreedToTerms NOTIFY agreedToTermsChanged)
    Q_PROPERTY(QString avatarSource READ avatarSource NOTIFY avatarChanged)
    Q_PROPERTY(QString avatarName READ avatarName NOTIFY nicknameChanged)
    Q_PROPERTY(UsernameStatus usernameStatus READ usernameStatus NOTIFY usernameStatusChanged)
    Q_PROPERTY(bool requireInviteCode READ requireInviteCode NOTIFY requireInviteCodeChanged)
    Q_PROPERTY(QString inviteCodeHint READ inviteCodeHint NOTIFY requireInviteCodeChanged)
public:
    // The icon at the end of the user name field.
    enum class UsernameStatus { None, Checking, Available, Taken };
    Q_ENUM(UsernameStatus)

    static constexpr int kUsernameMaxLength = 20;
    static constexpr int kPasswordMaxLength = 20;
    static constexpr int kNicknameMaxLength = 50;

    explicit RegisterViewModel(QObject *parent = nullptr);
    ~RegisterViewModel() override;

    QString username() const { return m_username; }
    QString password() const { return m_password; }
    QString confirmPassword() const { return m_confirmPassword; }
    QString nickname() const { return m_nickname; }
    QString inviteCode() const { return m_inviteCode; }
    // Each keeps what its field takes; a text it changes is signalled back to the field.
    void setUsername(const QString &text);
    void setPassword(const QString &text);
    void setConfirmPassword(const QString &text);
    void setNickname(const QString &text);
    void setInviteCode(const QString &text);

    int currentStep() const { return m_currentStep; }
    bool agreedToTerms() const { return m_agreedToTerms; }
    void setAgreedToTerms(bool agreed);
    // The picked picture as a file URL, empty without one.
    QString avatarSource() const;
    const std::optional<QString> &avatarPath() const { return m_avatarPath; }
    // The letter avatar's name: the nickname, or "?" while it is empty.
    QString avatarName() const;
    UsernameStatus usernameStatus() const;
    bool requireInviteCode() const { return m_requireInviteCode; }
    QString inviteCodeHint() const;

    // "下一步": the account step's checks in order, then the profile step.
    Q_INVOKABLE void nextStep();
    // The header's back: the profile step returns to the account step, the account step to "login".
    Q_INVOKABLE void goBack();
    // "立即登录".
    Q_INVOKABLE void goToLogin();
    // A picture the user picked in the file dialog (a local file); nothing else is taken.
    Q_INVOKABLE void pickAvatar(const QUrl &file);
    // An AgreementType, as the agreement row gives it; the box stays as it is.
    Q_INVOKABLE void openAgreement(int type);
    // "完成注册".
    Q_INVOKABLE void registerAccount();

Q_SIGNALS:
    void usernameChanged();
    void passwordChanged();
    void confirmPasswordChanged();
    void nicknameChanged();
    void inviteCodeChanged();
    void currentStepChanged();
    void agreedToTermsChanged();
    void avatarChanged();
    void usernameStatusChanged();
    void requireInviteCodeChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void loadRegisterSettings();
    QCoro::Task<> runRegistration(QString inviteCode);
    void setStep(int step);
    void showError(const QString &text);

    ProviderContainer *m_container = nullptr;
    std::shared_ptr<AuthService> m_auth;
    std::shared_ptr<AppRouter> m_router;
    std::unique_ptr<UsernameAvailability> m_availability;
    QString m_username;
    QString m_password;
    QString m_confirmPassword;
    QString m_nickname;
    QString m_inviteCode;
    int m_currentStep = 0;
    bool m_agreedToTerms = false;
    std::optional<QString> m_avatarPath;
    bool m_requireInviteCode = false;
};

} // namespace lanmere
