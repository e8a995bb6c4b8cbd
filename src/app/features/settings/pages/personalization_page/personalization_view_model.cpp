/*
 * Holds an unsaved pair of choices, background and name, and derives the preview colours from it.
 * Attaching follows the session but reads the user's stored choice just once: later session
 * changes emit `changed` for the name and avatar and leave the pair alone. Taps alter the local
 * pair, and save() writes both parts as one `nickname_color` value, closing the page on success
 * and keeping it open on failure.
 */
#include "features/settings/pages/personalization_page/personalization_view_model.h"

#include "core/platform/haptics.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"
#include "features/settings/services/own_user_field.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

// Calls `colours` with 0 up to count - 1, so a row's position is the index that selectBackground
// or selectName expects. Each colour list is wrapped as a single QVariant, which keeps it one row.
QVariantList rowsOf(int count, QList<QColor> (*colours)(int))
{
    QVariantList rows;
    for (int index = 0; index < count; ++index)
        rows.append(QVariant::fromValue(colours(index)));
    return rows;
}

} // namespace

PersonalizationViewModel::PersonalizationViewModel(QObject *parent) : ViewModel(parent) {}

void PersonalizationViewModel::attach(ProviderContainer &container)
{
    m_session.follow(container, authServiceProvider, this, [this] { Q_EMIT changed(); });
    m_client = container.read(apiClientProvider);
    m_bars = container.read(appSnackBarProvider);
    // A user without a stored colour is read as an empty string; without a user, m_choice keeps
    // its initial value.
    if (const std::shared_ptr<AuthService> auth = m_session.get(); auth && auth->state().user)
        m_choice = nickname_color::readChoice(auth->state().user->nicknameColor.value_or(QString()));
    // Sent whether or not a user was found, so the bindings read the choice again after attaching.
    Q_EMIT selectionChanged();
}

QVariant PersonalizationViewModel::texts() const
{
    return trIds({"personalization_settings", "profile_background", "profile_background_hint", "nickname_color",
                  "nickname_color_hint", "save"});
}

QVariantList PersonalizationViewModel::backgrounds() const
{
    return rowsOf(nickname_color::kBackgroundCount, &nickname_color::backgroundColors);
}

QVariantList PersonalizationViewModel::names() const
{
    return rowsOf(nickname_color::kNameCount, &nickname_color::nameColors);
}

QList<QColor> PersonalizationViewModel::backgroundColors() const
{
    return nickname_color::backgroundColors(m_choice.background);
}

QList<QColor> PersonalizationViewModel::nameColors() const
{
    return nickname_color::nameColors(m_choice.name);
}

QString PersonalizationViewModel::displayName() const
{
    // A signed-in user's nickname is shown even when empty; without a user, the fallback.
    const std::shared_ptr<AuthService> auth = m_session.get();
    if (!auth || !auth->state().user)
        return trId("user");
    const User &user = *auth->state().user;
    return user.nickname;
}

QString PersonalizationViewModel::avatarUrl() const
{
    const std::shared_ptr<AuthService> auth = m_session.get();
    if (!auth || !auth->state().user)
        return {};
    return auth->state().user->avatar.value_or(QString());
}

void PersonalizationViewModel::selectBackground(int index)
{
    // Tested before the haptic click, so an ignored index gives no feedback either.
    if (index < 0 || index >= nickname_color::kBackgroundCount)
        return;
    Haptics::system().selectionClick();
    m_choice.background = index;
    Q_EMIT selectionChanged();
}

void PersonalizationViewModel::selectName(int index)
{
    if (index < 0 || index >= nickname_color::kNameCount)
        return;
    Haptics::system().selectionClick();
    m_choice.name = index;
    Q_EMIT selectionChanged();
}

void PersonalizationViewModel::save()
{
    // The flag is set before the request starts, which is what turns a second press away. The
    // reply clears it before looking at the result, so a failed save can be tried again.
    if (m_saving || !m_client)
        return;
    setSaving(true);
    run(saveOwnUserField(m_client, m_session.get(), "nickname_color", nickname_color::write(m_choice)), [this](ApiResponse<> reply) {
        setSaving(false);
        if (!reply.isSuccess()) {
            // The choice is left as it is on this path, so another press sends the same colours.
            if (m_bars)
                m_bars->plainFailure(QStringLiteral("保存失败: "), QStringLiteral("Exception: ") + reply.message());
            return;
        }
        Haptics::system().mediumImpact();
        close();
    });
}

void PersonalizationViewModel::setSaving(bool saving)
{
    // Emits just for a real change of value.
    if (saving == m_saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

} // namespace lanmere
