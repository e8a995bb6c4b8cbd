/*
 * Ties the editor's fields to the session, the availability check, the avatar actions and the
 * dialogs. attach() has to run first: it obtains the services and copies the session's user into
 * the fields. A typed user name passes the filter and then the check, whose answers come back as
 * usernameStatusChanged. save() lets a changed name through only on a positive answer;
 * saveProfile() then asks the user, sends the update, reloads the session and closes the editor.
 * Saving and the avatar actions share one busy flag. Coroutines run detached and look at a
 * QPointer before they touch members after a wait.
 */
#include "features/settings/pages/profile_page/profile_view_model.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"
#include "core/theme/premium_theme_tokens.h"
#include "core/ui/frame_clock.h"
#include "core/utils/detached_task.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "features/settings/pages/profile_page/profile_avatar_change.h"
#include "features/settings/pages/profile_page/profile_bars.h"
#include "features/settings/pages/profile_page/profile_username_check.h"
#include "features/settings/pages/profile_page/signed_in_user.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QUrl kConfirmDialog(QStringLiteral("qrc:/Lanmere/Settings/pages/profile_page/UsernameConfirmDialog.qml"));
// The dialog result that counts as consent; confirmUsernameChange() takes every other one as a
// refusal.
constexpr int kConfirmButton = 1;
constexpr qreal kQrBarrier = 0.87;

} // namespace

ProfileViewModel::ProfileViewModel(QObject *parent) : ViewModel(parent) {}

ProfileViewModel::~ProfileViewModel() = default;

void ProfileViewModel::attach(ProviderContainer &container)
{
    m_session.follow(container, authServiceProvider, this, [this] { Q_EMIT changed(); });
    m_bars = container.read(appSnackBarProvider);
    m_dialogs = container.read(appDialogsProvider);
    m_router = container.read(appRouterProvider);
    m_settings = container.read(systemSettingsProvider);
    m_frames = container.read(frameClockProvider);
    m_check = std::make_unique<ProfileUsernameCheck>(container.read(apiClientProvider), container.scheduler());
    connect(m_check.get(), &ProfileUsernameCheck::changed, this, &ProfileViewModel::usernameStatusChanged);
    m_avatar = std::make_unique<ProfileAvatarChange>(container);
    connect(m_avatar.get(), &ProfileAvatarChange::busyChanged, this, &ProfileViewModel::setSaving);
    // The members are set directly, not through setUsername(), so filling the fields starts no
    // availability check. The original is stored trimmed because the comparisons in
    // usernameStatus() and save() trim the field too.
    if (const User *signedIn = user()) {
        m_name = signedIn->nickname;
        m_username = signedIn->username;
        m_bio = signedIn->bio.value_or(QString());
        m_check->setOriginal(m_username.trimmed());
    }
    Q_EMIT nameChanged();
    Q_EMIT usernameChanged();
    Q_EMIT bioChanged();
}

// The pointer leads into the session's own state, so take what is needed from it before a co_await
// and do not keep it across one.
const User *ProfileViewModel::user() const
{
    return signed_in_user::of(m_session);
}

void ProfileViewModel::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

QVariant ProfileViewModel::texts() const
{
    return trIds({"edit_profile", "done", "set_new_photo", "name", "enter_your_name", "username", "username_hint", "bio",
                  "bio_hint", "your_color", "invite_friends"});
}

void ProfileViewModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

// The check receives the filtered text the field really holds, not what was typed, and only when
// setField() returns true. Before attach() there is no check and the text is merely stored.
void ProfileViewModel::setUsername(const QString &typed)
{
    if (setField(m_username, typed, ProfileUsernameCheck::filter(typed), &ProfileViewModel::usernameChanged) && m_check)
        m_check->onUsernameChanged(m_username);
}

void ProfileViewModel::setBio(const QString &bio)
{
    if (m_bio == bio)
        return;
    m_bio = bio;
    Q_EMIT bioChanged();
}

QString ProfileViewModel::usernameStatus() const
{
    // Comparing with the original comes first, so the saved name shows no status whatever the
    // check last answered. An emptied field reads "checking" until the delay has passed, then
    // "none".
    if (!m_check || m_username.trimmed() == m_check->original())
        return QStringLiteral("none");
    if (m_check->isChecking())
        return QStringLiteral("checking");
    if (!m_check->isAvailable())
        return QStringLiteral("none");
    return *m_check->isAvailable() ? QStringLiteral("available") : QStringLiteral("taken");
}

QString ProfileViewModel::displayName() const
{
    return signed_in_user::displayName(user(), trId("offline"));
}

QString ProfileViewModel::avatarUrl() const
{
    const User *signedIn = user();
    return signedIn ? signedIn->avatar.value_or(QString()) : QString();
}

QString ProfileViewModel::nicknameColor() const
{
    const User *signedIn = user();
    return signedIn ? signedIn->nicknameColor.value_or(QString()) : QString();
}

QString ProfileViewModel::premiumType() const
{
    const User *signedIn = user();
    return signedIn ? signedIn->premiumType.value_or(QString()) : QString();
}

// No tier gives an empty list here, because premiumGradientOf() would answer an empty tier with
// its last gradient.
QList<QColor> ProfileViewModel::premiumGradient() const
{
    const QString tier = premiumType();
    return tier.isEmpty() ? QList<QColor>() : premiumGradientOf(tier);
}

QList<QColor> ProfileViewModel::premiumGradientOf(const QString &tier)
{
    if (PremiumThemeTokens::isYearly(tier))
        return {QColor::fromRgba(0xFF111827), QColor::fromRgba(0xFF7C2D12), QColor::fromRgba(0xFFF59E0B)};
    if (PremiumThemeTokens::isQuarterly(tier))
        return {QColor::fromRgba(0xFF1E1B4B), QColor::fromRgba(0xFF4338CA), QColor::fromRgba(0xFF06B6D4)};
    // Any tier that is neither yearly nor quarterly ends up here, including one this code does not
    // know.
    return {QColor::fromRgba(0xFF0F172A), QColor::fromRgba(0xFF312E81), QColor::fromRgba(0xFF7C3AED)};
}

// Reached from saveProfile() and from the avatar's busyChanged. save() reads the same flag, so
// "done" is also ignored while an avatar action has it set.
void ProfileViewModel::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

void ProfileViewModel::save()
{
    if (m_saving || !m_check)
        return;
    const QString username = m_username.trimmed();
    // An unchanged or empty name needs no answer from the check, and saveProfile() asks no
    // question about it.
    const bool changedName = username != m_check->original() && !username.isEmpty();
    // A pending check has no answer yet either.
    if (changedName && m_check->isAvailable() != std::optional<bool>(true)) {
        // The check's own message explains the refusal when there is one; the fixed text asks the
        // user to verify the name first.
        profile_bars::failure(*m_bars, m_check->message().value_or(QStringLiteral("请先验证用户名")));
        return;
    }
    startDetached(saveProfile());
}

QCoro::Task<> ProfileViewModel::saveProfile()
{
    QPointer<ProfileViewModel> self(this);
    // Taken once, so the name the user confirms is the name sent and later stored as the original,
    // even if the field is edited during a wait. Display name and bio are read only after the
    // dialog is answered.
    const QString username = m_username.trimmed();
    if (username != m_check->original() && !username.isEmpty()) {
        QCoro::Task<bool> asking = confirmUsernameChange(username);
        const bool confirmed = co_await std::move(asking);
        if (!self || !confirmed)
            co_return;
    }
    Haptics::system().mediumImpact();
    setSaving(true);
    // Local owners keep both services alive through the waits below, when the view model and its
    // members may already be gone.
    const std::shared_ptr<AuthService> auth = m_session.get();
    const std::shared_ptr<AppSnackBar> bars = m_bars;
    if (!auth) {
        setSaving(false);
        co_return;
    }
    ProfileUpdate update;
    update.nickname = m_name.trimmed();
    update.username = username;
    update.bio = m_bio.trimmed();
    QCoro::Task<ApiResponse<>> updating = auth->updateProfile(std::move(update));
    const ApiResponse<> reply = co_await std::move(updating);
    if (!self)
        co_return;
    if (!reply.isSuccess()) {
        // After a failure the editor stays open with the typed text, and clearing the flag lets
        // the user try again.
        profile_bars::failure(*bars, reply.message());
        setSaving(false);
        co_return;
    }
    // The header reads the session, not the fields, so the session's user is fetched again before
    // the editor closes.
    QCoro::Task<> reloading = auth->getCurrentUser();
    co_await std::move(reloading);
    if (!self)
        co_return;
    // The sent name becomes the new original and the old answer is dropped, which brings the
    // status back to "none".
    m_check->saved(username);
    setSaving(false);
    closeEditor();
}

QCoro::Task<bool> ProfileViewModel::confirmUsernameChange(QString username)
{
    const std::shared_ptr<AppDialogs> dialogs = m_dialogs;
    const int dialog = dialogs->open(kConfirmDialog, {{QStringLiteral("username"), username}});
    // An id of 0 gives no dialog to wait for and counts as a refusal, so the name is not changed
    // without consent.
    if (dialog == 0)
        co_return false;
    QCoro::Task<int> answering = dialogs->result(dialog);
    const int answer = co_await std::move(answering);
    co_return answer == kConfirmButton;
}

void ProfileViewModel::closeEditor()
{
    if (!embedded()) {
        close();
        return;
    }
    // An embedded editor has no page of its own to close; it sets the desktop profile state to
    // closed after the next frame, with kFrameLimit (200 ms) passed as the limit. The callback
    // captures the container pointer and uses no member of this object.
    ProviderContainer *owner = container();
    m_frames->afterNextFrame(
        m_window, this, [owner] { owner->read(desktopProfileProvider)->setState(DesktopProfileInfo::closed()); },
        kFrameLimit);
}

void ProfileViewModel::copyUsername()
{
    if (!m_bars)
        return;
    Haptics::system().lightImpact();
    QGuiApplication::clipboard()->setText(u'@' + m_username);
    m_bars->plain(trId("username_copied"), AppSnackBar::kCopiedShownFor);
}

void ProfileViewModel::copyInviteLink()
{
    if (!m_settings)
        return;
    Haptics::system().mediumImpact();
    startDetached(copyLink());
}

QCoro::Task<> ProfileViewModel::copyLink()
{
    QPointer<ProfileViewModel> self(this);
    const User *signedIn = user();
    // The link carries the session's user name, not the text in the field, so an unsaved edit
    // never gets into an invitation. The code is a copy, since signedIn must not be used after the
    // wait.
    const QString code = signedIn && !signedIn->username.isEmpty() ? signedIn->username : QStringLiteral("user");
    // The provider's reading falls back to any stored copy, then to the defaults, by itself.
    const std::shared_ptr<SystemSettingsNotifier> settings = m_settings;
    QCoro::Task<SystemSettings> reading = settings->settings();
    const SystemSettings loaded = co_await std::move(reading);
    if (!self)
        co_return;
    const QString link = loaded.buildInviteLink(code);
    // Without a link the clipboard keeps its content, and the bar says that the invitation domain
    // has to be configured first.
    if (link.isEmpty()) {
        m_bars->plain(QStringLiteral("请先在后台配置邀请注册链接域名"));
        co_return;
    }
    QGuiApplication::clipboard()->setText(link);
    m_bars->plain(trId("link_copied"));
}

void ProfileViewModel::changeAvatar()
{
    Haptics::system().selectionClick();
    Q_EMIT avatarSheetRequested();
}

void ProfileViewModel::selectionClick()
{
    Haptics::system().selectionClick();
}

void ProfileViewModel::pickAvatar(const QUrl &file)
{
    if (m_avatar)
        m_avatar->pickAvatarFromGallery(file);
}

void ProfileViewModel::takePhoto()
{
    if (m_avatar)
        m_avatar->pickAvatarFromCamera();
}

void ProfileViewModel::deleteAvatar()
{
    if (m_avatar)
        m_avatar->deleteAvatar();
}

void ProfileViewModel::showQrCode()
{
    if (!m_router)
        return;
    Haptics::system().selectionClick();
    // Started detached, so the editor does not wait for the QR page to be closed.
    startDetached(m_router->pushPage(QStringLiteral("QRCodePage"), {}, PageKind::SeeThroughFade, {},
                                     SeeThrough{kQrBarrier, true, Qt::BottomEdge}));
}

void ProfileViewModel::openPersonalization()
{
    if (m_router)
        startDetached(m_router->push(QStringLiteral("/settings/personalization")));
}

} // namespace lanmere
