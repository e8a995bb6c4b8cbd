/*
 * Runs the keypad entry of a pay password as a small state machine. m_step picks the entry that
 * current() hands out, _onKeyPressed() edits that entry, and the key that fills it moves the flow
 * on: step 0 asks the wallet to verify, step 1 goes straight to step 2, step 2 compares and saves.
 * attach() has to supply m_wallet first, as without it neither request is sent. The replies arrive
 * in callbacks that lower m_loading, which blocks the keys in the meantime.
 */
#include "features/wallet/pages/set_pay_password_view_model.h"

#include <cmath>

#include "core/platform/haptics.h"
#include "core/state/provider_container.h"
#include "features/wallet/providers/wallet_provider.h"
#include "features/wallet/utils/wallet_bar.h"

namespace lanmere {

SetPayPasswordViewModel::SetPayPasswordViewModel(QObject *parent) : ViewModel(parent) {}

SetPayPasswordViewModel::~SetPayPasswordViewModel() = default;

void SetPayPasswordViewModel::attach(ProviderContainer &container)
{
    m_wallet = container.read(walletProvider);
}

void SetPayPasswordViewModel::setHasPayPassword(bool hasPayPassword)
{
    // The same value again does nothing while the flow stands at its starting step. Further on it
    // restarts the flow: true written at step 2 finds 2 != 0, so the entries are emptied and the
    // step returns to 0.
    if (m_hasPayPassword == hasPayPassword && m_step == (hasPayPassword ? 0 : 1))
        return;
    m_hasPayPassword = hasPayPassword;
    m_oldPassword.clear();
    m_newPassword.clear();
    m_confirmPassword.clear();
    setStep(hasPayPassword ? 0 : 1);
    Q_EMIT filledCountChanged();
}

QString SetPayPasswordViewModel::pageTitle() const
{
    return m_hasPayPassword ? QStringLiteral("修改支付密码") : QStringLiteral("设置支付密码");
}

QString SetPayPasswordViewModel::title() const
{
    switch (m_step) {
    case 0:
        return QStringLiteral("验证原密码");
    case 1:
        return m_hasPayPassword ? QStringLiteral("设置新密码") : QStringLiteral("设置支付密码");
    default:
        return m_hasPayPassword ? QStringLiteral("确认新密码") : QStringLiteral("确认支付密码");
    }
}

QString SetPayPasswordViewModel::subtitle() const
{
    switch (m_step) {
    case 0:
        return QStringLiteral("请输入原支付密码进行验证");
    case 1:
        return QStringLiteral("请设置6位数字支付密码");
    default:
        return QStringLiteral("请再次输入支付密码");
    }
}

QString SetPayPasswordViewModel::stepIcon() const
{
    switch (m_step) {
    case 0:
        return QStringLiteral("lock");
    case 1:
        return QStringLiteral("lock_open");
    default:
        return QStringLiteral("check_circle_outline");
    }
}

int SetPayPasswordViewModel::filledCount() const
{
    return current().size();
}

SecretDigits &SetPayPasswordViewModel::current()
{
    return m_step == 0 ? m_oldPassword : m_step == 1 ? m_newPassword : m_confirmPassword;
}

const SecretDigits &SetPayPasswordViewModel::current() const
{
    return m_step == 0 ? m_oldPassword : m_step == 1 ? m_newPassword : m_confirmPassword;
}

double SetPayPasswordViewModel::shakeOffset(double v)
{
    const double distance = 10 * v * (1 - v);
    const auto whole = static_cast<long long>(std::trunc(v * 10));
    // Compared with 0, not 1, because the remainder of a negative odd number is -1 in C++. At v =
    // 0.35 the whole part is 3 and the shift is +2.275; at 0.25 it is 2 and the shift is -1.875;
    // at -0.15 it is -1, odd, and the shift is -1.725.
    return whole % 2 != 0 ? distance : -distance;
}

void SetPayPasswordViewModel::_onKeyPressed(const QString &key)
{
    if (m_loading)
        return;
    Haptics::system().lightImpact();
    // Cleared before the key is looked at, so that the same error occurring again differs from the
    // current text and setErrorText() announces it anew.
    setErrorText(QString());
    SecretDigits &digits = current();
    if (key == QLatin1String("delete")) {
        if (digits.removeLast())
            Q_EMIT filledCountChanged();
        return;
    }
    // A key the entry refuses stops here and cannot set off the step's action a second time.
    if (key.size() != 1 || !digits.append(key.at(0)))
        return;
    Q_EMIT filledCountChanged();
    if (!digits.isFull())
        return;
    if (m_step == 0)
        _verifyOldPassword();
    else if (m_step == 1)
        setStep(2);
    else
        _confirmAndSubmit();
}

void SetPayPasswordViewModel::_verifyOldPassword()
{
    if (!m_wallet)
        return;
    // Raised before the request starts, so no key can alter the entry being verified.
    setLoading(true);
    run(m_wallet->verifyPayPassword(m_oldPassword.copy()), [this](bool valid) {
        setLoading(false);
        if (valid) {
            setStep(1);
            return;
        }
        m_oldPassword.clear();
        Q_EMIT filledCountChanged();
        _showError(QStringLiteral("密码错误，请重试"));
    });
}

void SetPayPasswordViewModel::_confirmAndSubmit()
{
    if (!m_newPassword.sameAs(m_confirmPassword)) {
        // The step stays at 2 and m_newPassword is kept, so the user retypes just the
        // confirmation.
        m_confirmPassword.clear();
        Q_EMIT filledCountChanged();
        _showError(QStringLiteral("两次输入的密码不一致"));
        return;
    }
    if (!m_wallet)
        return;
    setLoading(true);
    // Stays empty when a first password is set, which tells the wallet call that there is no old
    // one to pass.
    std::optional<QString> oldPassword;
    if (m_hasPayPassword)
        oldPassword = m_oldPassword.copy();
    run(m_wallet->setPayPassword(m_newPassword.copy(), std::move(oldPassword)), [this](bool saved) {
        setLoading(false);
        if (!saved) {
            // The old and new entries survive a failed save; filling the confirmation again sends
            // the request again.
            m_confirmPassword.clear();
            Q_EMIT filledCountChanged();
            _showError(QStringLiteral("设置失败，请重试"));
            return;
        }
        m_oldPassword.clear();
        m_newPassword.clear();
        m_confirmPassword.clear();
        showWalletBar(*container(), m_hasPayPassword ? QStringLiteral("密码修改成功") : QStringLiteral("密码设置成功"));
        close();
    });
}

void SetPayPasswordViewModel::_showError(const QString &text)
{
    setErrorText(text);
    Haptics::system().heavyImpact();
    Q_EMIT shake();
}

void SetPayPasswordViewModel::setStep(int step)
{
    if (m_step == step)
        return;
    m_step = step;
    Q_EMIT stepChanged();
    // filledCount() reads the entry of the current step, so a step change alone alters it: from a
    // full old password to an empty new one, for example.
    Q_EMIT filledCountChanged();
}

void SetPayPasswordViewModel::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

void SetPayPasswordViewModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

} // namespace lanmere
