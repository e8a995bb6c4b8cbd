/*
 * Derives the card's contents from the session on every read and stores no copy. attach()
 * subscribes to the session, and each change there emits changed(), which makes the view read the
 * properties again. Without a signed-in user the texts fall back to a fixed name or to empty
 * strings.
 */
#include "features/settings/pages/profile_page/qr_code_page_view_model.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/platform/haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/qr_payload.h"
#include "features/settings/pages/profile_page/signed_in_user.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

QRCodePageViewModel::QRCodePageViewModel(QObject *parent) : ViewModel(parent) {}

void QRCodePageViewModel::attach(ProviderContainer &container)
{
    m_session.follow(container, authServiceProvider, this, [this] { Q_EMIT changed(); });
    m_bars = container.read(appSnackBarProvider);
}

const User *QRCodePageViewModel::user() const
{
    return signed_in_user::of(m_session);
}

QString QRCodePageViewModel::displayName() const
{
    return signed_in_user::displayName(user(), QStringLiteral("未登录"));
}

QString QRCodePageViewModel::username() const
{
    const User *signedIn = user();
    return signedIn ? signedIn->username : QString();
}

QString QRCodePageViewModel::avatarUrl() const
{
    const User *signedIn = user();
    return signedIn ? signedIn->avatar.value_or(QString()) : QString();
}

QString QRCodePageViewModel::payload() const
{
    const User *signedIn = user();
    // A user without a uuid gives an empty payload rather than a code with nothing behind its
    // prefix.
    return signedIn && !signedIn->uuid.isEmpty() ? buildUserQrPayload(signedIn->uuid) : QString();
}

void QRCodePageViewModel::copyUsername()
{
    // The bar service is set in attach(); before that nothing is copied, so a copy never goes
    // unconfirmed.
    if (!m_bars)
        return;
    Haptics::system().lightImpact();
    QGuiApplication::clipboard()->setText(u'@' + username());
    m_bars->plain(QStringLiteral("用户名已复制"), AppSnackBar::kCopiedShownFor);
}

void QRCodePageViewModel::closeFromAction()
{
    Haptics::system().mediumImpact();
    close();
}

} // namespace lanmere
