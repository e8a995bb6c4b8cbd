/*
 * Turns a profile's state, the values it was opened with and the contact list into what the page
 * shows: names, status text, header colours, the shared text and the contact card. The functions
 * keep no state of their own, so the same arguments give the same result; the current time and the
 * signed-in user are passed in. displayName() is the shared step: the shared text and the card
 * both take their name from it.
 */
#include "features/chat/pages/user_profile_page/user_profile_rules.h"

#include <QStringView>

#include <algorithm>
#include <array>

#include "core/theme/app_colors.h"
#include "core/theme/nickname_color.h"
#include "shared/utils/relative_age.h"

namespace lanmere::user_profile {

namespace {

// An absent text and one of whitespace alone count as the same, so a remark of spaces never hides
// a name.
bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// fromRgba() keeps the top byte as alpha, so each literal must start with FF to be opaque.
QList<QColor> colours(std::initializer_list<quint32> argb)
{
    QList<QColor> out;
    for (quint32 value : argb)
        out.append(QColor::fromRgba(value));
    return out;
}

} // namespace

// The result points into `contacts`, so it must not outlive that list or a change to it. Row order
// decides: an earlier uuid match wins over a later id match.
const ContactItem *findContact(const QList<ContactItem> &contacts, const QString &userId)
{
    const auto found = std::find_if(contacts.cbegin(), contacts.cend(), [&](const ContactItem &row) {
        return row.id == userId || (row.uuid && *row.uuid == userId);
    });
    return found == contacts.cend() ? nullptr : &*found;
}

// Both names are trimmed before they are compared. A row "Bob" without a remark gives "Bob"
// against the nickname "Robert", but only its own blank remark against " Bob ". An absent nickname
// compares as empty, so a row's non-empty name then becomes the remark.
std::optional<QString> derivedRemark(const ContactItem *row, const std::optional<QString> &nickname)
{
    if (!row)
        return std::nullopt;
    const QString name = row->name.trimmed();
    if (isBlank(row->remark) && !name.isEmpty() && name != nickname.value_or(QString()).trimmed())
        return name;
    return row->remark;
}

QString displayName(const UserProfileState &state, const UserProfileInputs &inputs)
{
    if (!isBlank(state.remark))
        return state.remark->trimmed();
    // The nickname is tested for emptiness alone and returned untrimmed, unlike the remark above.
    if (state.nickname && !state.nickname->isEmpty())
        return *state.nickname;
    return inputs.nameOrDefault();
}

bool isCurrentUser(const std::optional<User> &self, const UserProfileInputs &inputs,
                   const std::optional<QString> &loadedUserId)
{
    if (!self)
        return false;
    if (inputs.userId == self->uuid || inputs.userId == self->id)
        return true;
    // Once the profile has loaded, the server's id can also identify the user. The emptiness test
    // keeps two empty ids from matching.
    return loadedUserId && !self->id.isEmpty() && *loadedUserId == self->id;
}

// The order matters: loading hides everything else, and being online hides an old last-seen time.
// The ages are then tested from the smallest unit up, so 3 days gives "3天前在线" and 7 days or more
// reach the last text.
QString onlineStatusText(const UserProfileState &state, const Timestamp &now)
{
    if (state.isLoading)
        return QStringLiteral("加载中...");
    if (state.isOnline)
        return QStringLiteral("在线");
    if (!state.lastSeen)
        return QStringLiteral("离线");
    const RelativeAge age = relativeAge(*state.lastSeen, now);
    if (age.minutes < 1)
        return QStringLiteral("刚刚在线");
    if (age.hours < 1)
        return QString::number(age.minutes) + QStringLiteral("分钟前在线");
    if (age.days < 1)
        return QString::number(age.hours) + QStringLiteral("小时前在线");
    if (age.days < 7)
        return QString::number(age.days) + QStringLiteral("天前在线");
    return QStringLiteral("很久没上线");
}

// A tier wins over a chosen nickname colour, and a non-empty tier that is neither yearly nor
// quarterly takes the third palette. A nickname colour without a background falls through to the
// avatar colour, so the result is never empty.
QList<QColor> backgroundGradient(const std::optional<QString> &premiumType,
                                 const std::optional<QString> &nicknameColor, const QString &userId)
{
    if (premiumType && !premiumType->isEmpty()) {
        if (*premiumType == QLatin1String("yearly"))
            return colours({0xFF111827, 0xFF7C2D12, 0xFFF59E0B});
        if (*premiumType == QLatin1String("quarterly"))
            return colours({0xFF1E1B4B, 0xFF4338CA, 0xFF06B6D4});
        return colours({0xFF0F172A, 0xFF312E81, 0xFF7C3AED});
    }
    if (nicknameColor && !nicknameColor->isEmpty()) {
        if (QList<QColor> background = nickname_color::getBackground(*nicknameColor); !background.isEmpty())
            return background;
    }
    const quint32 avatar = AppColors::getAvatarColor(userId);
    return {QColor::fromRgba(avatar), AppColors::withOpacity(avatar, 0.8)};
}

QString shareText(const UserProfileState &state, const UserProfileInputs &inputs)
{
    const QString username = state.username.value_or(QString());
    const QString handle = username.isEmpty() ? QString() : QStringLiteral("@") + username;
    const QString text = displayName(state, inputs) + u'\n' + handle + u'\n' + state.bio.value_or(QString()) + u'\n';
    // Trimming touches only the ends. "Ann" with the bio "Hi" and no username keeps its blank
    // middle line, while "Ann" with "ann" and no bio ends after "@ann".
    return text.trimmed();
}

ContactCardInfo contactCard(const UserProfileState &state, const UserProfileInputs &inputs)
{
    ContactCardInfo card;
    card.userId = state.targetId(inputs);
    card.nickname = displayName(state, inputs);
    card.username = state.username.value_or(QString());
    // The opener's avatar stands in only while the state has none; an empty avatar in the state
    // stays empty.
    card.avatar = state.avatar.value_or(inputs.avatar.value_or(QString()));
    card.bio = state.bio.value_or(QString());
    card.nicknameColor = state.nicknameColor.value_or(QString());
    card.emojiAvatar = state.emojiAvatar.value_or(QString());
    card.premiumType = state.premiumType.value_or(QString());
    return card;
}

QString chatNameAfterRemark(const QString &remark, const UserProfileState &state, const UserProfileInputs &inputs)
{
    // Here every candidate is trimmed and a blank one skipped, so a remark of spaces with the
    // nickname "Ann" gives "Ann". The saved remark comes as an argument and the state's own is not
    // read.
    for (const std::optional<QString> &candidate : {std::optional<QString>(remark), state.nickname, inputs.name}) {
        if (!isBlank(candidate))
            return candidate->trimmed();
    }
    return QStringLiteral("用户");
}

} // namespace lanmere::user_profile
