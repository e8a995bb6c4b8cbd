#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/ui/view_model.h"
#include "features/wallet/utils/secret_digits.h"

namespace lanmere {

class WalletNotifier;

// Setting a first pay password (steps 1 and 2: type it, type it again) or changing one (step
// 0 first: the current one, checked by the server). The digits stay here, in three entries
// the view only counts; each is sent once inside its request and all are overwritten when
// the page goes. A key while a request runs is ignored; every key gives a light haptic, an
// error a heavy one and one shake of the boxes.
class SetPayPasswordViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPayPassword READ hasPayPassword WRITE setHasPayPassword NOTIFY stepChanged)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY stepChanged)
    Q_PROPERTY(QString title READ title NOTIFY stepChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stepChanged)
    Q_PROPERTY(QString stepIcon READ stepIcon NOTIFY stepChanged)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY stepChanged)
    Q_PROPERTY(int currentBar READ currentBar NOTIFY stepChanged)
    Q_PROPERTY(int filledCount READ filledCount NOTIFY filledCountChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    explicit SetPayPasswordViewModel(QObject *parent = nullptr);
    ~SetPayPasswordViewModel() override;

    bool hasPayPassword() const { return m_hasPayPassword; }
    // An input: the step starts at 0 in change mode, else at 1.
    void setHasPayPassword(bool hasPayPassword);

    int step() const { return m_step; }
    QString pageTitle() const;
    QString title() const;
    QString subtitle() const;
    QString stepIcon() const;
    int stepCount() const { return m_hasPayPassword ? 3 : 2; }
    // The bar of the current step: bars stand for steps 0 … 2 in change mode, 1 and 2 in set mode.
    int currentBar() const { return m_hasPayPassword ? m_step : m_step - 1; }
    int filledCount() const;
    const QString &errorText() const { return m_errorText; }
    bool loading() const { return m_loading; }

    // "0" … "9" or "delete".
    Q_INVOKABLE void _onKeyPressed(const QString &key);
    // The boxes' sideways shift at shake value `v` (which the elastic curve takes below 0):
    // 10 · v · (1 − v), to the right when the whole part of 10v, cut toward zero, is odd.
    Q_INVOKABLE static double shakeOffset(double v);

Q_SIGNALS:
    void stepChanged();
    void filledCountChanged();
    void errorTextChanged();
    void loadingChanged();
    // The boxes shake once.
    void shake();

protected:
    void attach(ProviderContainer &container) override;

private:
    SecretDigits &current();
    const SecretDigits &current() const;
    void _verifyOldPassword();
    void _confirmAndSubmit();
    void _showError(const QString &text);
    void setStep(int step);
    void setErrorText(const QString &text);
    void setLoading(bool loading);

    std::shared_ptr<WalletNotifier> m_wallet;
    bool m_hasPayPassword = false;
    int m_step = 1;
    SecretDigits m_oldPassword;
    SecretDigits m_newPassword;
    SecretDigits m_confirmPassword;
    QString m_errorText;
    bool m_loading = false;
};

} // namespace lanmere
