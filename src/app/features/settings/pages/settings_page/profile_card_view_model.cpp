/*
 * Exposes the user of the followed session to the settings card and sends status changes back. The
 * user getters read the user afresh on each call, so one changed signal is enough to bring the
 * bound properties up to date. Picking and clearing a status share one send path, but only picks
 * are filtered first. Routing and saving run as detached tasks, so the calls from the view do not
 * wait for them.
 */
#include "features/settings/pages/settings_page/profile_card_view_model.h"

#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "features/settings/pages/profile_page/signed_in_user.h"
#include "features/settings/pages/settings_page/emoji_status_code.h"
#include "features/settings/services/own_user_field.h"

namespace lanmere {

ProfileCardViewModel::ProfileCardViewModel(QObject *parent) : ViewModel(parent) {}

ProfileCardViewModel::~ProfileCardViewModel() = default;

void ProfileCardViewModel::attach(ProviderContainer &container)
{
    m_session.follow(container, authServiceProvider, this, [this] { Q_EMIT changed(); });
}

const User *ProfileCardViewModel::user() const
{
    return signed_in_user::of(m_session);
}

bool ProfileCardViewModel::signedIn() const
{
    return user() != nullptr;
}

QString ProfileCardViewModel::displayName() const
{
    return signed_in_user::displayName(user(), QStringLiteral("未登录"));
}

QString ProfileCardViewModel::handle() const
{
    const User *signedIn = user();
    // The user name is tested as well, so a user without one gives an empty handle and not a bare
    // "@"; "mia" gives "@mia".
    return signedIn && !signedIn->username.isEmpty() ? u'@' + signedIn->username : QString();
}

QString ProfileCardViewModel::avatarUrl() const
{
    const User *signedIn = user();
    return signedIn ? signedIn->avatar.value_or(QString()) : QString();
}

QString ProfileCardViewModel::userId() const
{
    const User *signedIn = user();
    return signedIn ? signedIn->uuid : QString();
}

QString ProfileCardViewModel::nicknameColor() const
{
    const User *signedIn = user();
    return signedIn ? signedIn->nicknameColor.value_or(QString()) : QString();
}

QString ProfileCardViewModel::emojiStatus() const
{
    const User *signedIn = user();
    return signedIn ? signedIn->emojiAvatar.value_or(QString()) : QString();
}

void ProfileCardViewModel::openProfile()
{
    if (!container())
        return;
    Haptics::system().selectionClick();
    // Embedded, setting the panel state is the whole action; the return keeps the route from being
    // pushed as well.
    if (embedded()) {
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::settingsProfile));
        return;
    }
    const std::shared_ptr<AppRouter> router = container()->read(appRouterProvider);
    startDetached(router->push(QStringLiteral("/settings/profile")));
}

void ProfileCardViewModel::statusSheetOpening()
{
    Haptics::system().selectionClick();
}

bool ProfileCardViewModel::pickStatus(const QString &code)
{
    // The result says that the code counts as a status, not that the server stored it: the save is
    // detached and may still be running when this returns.
    if (!emoji_status::isStatusCode(code))
        return false;
    send(code);
    return true;
}

void ProfileCardViewModel::clearStatus()
{
    // Goes straight to send because the filter in pickStatus refuses an empty code, which is the
    // very value that clears the status.
    send(QString());
}

void ProfileCardViewModel::send(const QString &code)
{
    if (!container())
        return;
    // A refusal changes nothing and says nothing: the old status stays.
    startDetached(saveOwnUserField(container()->read(apiClientProvider), m_session.get(), "emoji_avatar", code));
}

} // namespace lanmere
